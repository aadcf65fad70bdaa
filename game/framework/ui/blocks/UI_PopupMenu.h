#pragma once
// A collapsible menu: at creation its items are the children of _itemsParent (in child order)
// and it collapses at once. Collapsed, every item sits at the anchored position of
// _collapsePoint; expanded, item i sits _itemSpacing x (i + 1) further away, so even the first
// item leaves the collapse point.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

namespace barkeep {

class UI_PopupMenu : public engine::Component {
public:
    // After the rectangles it reads and moves have taken their authored values at creation.
    int ExecutionOrder() const override { return 1; }
    void OnCreate() override;
    void OnDestroy() override;

    void ToggleState();
    void Expand(bool animate);
    void Collapse(bool animate);

    bool Expanded() const { return _expanded; }
    const std::vector<engine::Handle<engine::ui::RectTransform>>& Items() const { return _items; }
    void Configure(engine::ui::RectTransform* collapsePoint, engine::ui::RectTransform* itemsParent,
                   glm::vec2 itemSpacing, bool animate);

private:
    friend struct UiBlocksFields;
    void CollectItems();
    void MoveItems(bool expand, bool animate);

    glm::vec2 _itemSpacing{0.0f, 100.0f};
    float _expandDuration = 0.25f;
    engine::Ease _expandEase = engine::Ease::OutBack;
    float _collapseDuration = 0.2f;
    engine::Ease _collapseEase = engine::Ease::InSine;
    engine::Handle<engine::ui::RectTransform> _collapsePoint;
    engine::Handle<engine::ui::RectTransform> _itemsParent;
    bool _animate = true;
    bool _expanded = false;
    std::vector<engine::Handle<engine::ui::RectTransform>> _items;
    std::vector<engine::tween::Tween> _itemTweens;
};

}  // namespace barkeep
