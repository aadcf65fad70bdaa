/*
 * Places menu items either on the collapse point or in steps away from it, directly or by tweens.
 * Configure and OnCreate both gather the items and then collapse without animation, so the menu
 * starts closed. Expand, Collapse and ToggleState all end in MoveItems, which drops the running
 * tweens and gives each item a new end position. Children added to the parent later are not moved
 * until the items are gathered again.
 */
#include "game/framework/ui/blocks/UI_PopupMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void UI_PopupMenu::Configure(engine::ui::RectTransform* collapsePoint, engine::ui::RectTransform* itemsParent,
                             glm::vec2 itemSpacing, bool animate) {
    _collapsePoint = collapsePoint;
    _itemsParent = itemsParent;
    _itemSpacing = itemSpacing;
    _animate = animate;
    CollectItems();
    Collapse(false);
}

void UI_PopupMenu::OnCreate() {
    CollectItems();
    Collapse(false);
}

void UI_PopupMenu::OnDestroy() {
    for (engine::tween::Tween& tween : _itemTweens)
        if (tween.IsActive()) tween.Kill();
}

// Children without a RectTransform are left out of the list, and since positions follow the list
// index, they leave no gap in the expanded menu.
void UI_PopupMenu::CollectItems() {
    _items.clear();
    engine::ui::RectTransform* parent = _itemsParent.Get();
    if (!parent) return;
    for (engine::Transform* child : parent->GetObject().GetTransform().Children())
        if (auto* rect = child->Owner().GetComponent<engine::ui::RectTransform>()) _items.emplace_back(rect);
}

void UI_PopupMenu::ToggleState() {
    const bool wasExpanded = _expanded;
    _expanded = !_expanded;
    if (wasExpanded) Collapse(_animate);
    else
        Expand(_animate);
}

void UI_PopupMenu::Expand(bool animate) {
    _expanded = true;
    MoveItems(true, animate);
}

void UI_PopupMenu::Collapse(bool animate) {
    _expanded = false;
    MoveItems(false, animate);
}

void UI_PopupMenu::MoveItems(bool expand, bool animate) {
    // Old tweens have to go first, or they would keep pulling the same items towards the previous
    // end position.
    for (engine::tween::Tween& tween : _itemTweens)
        if (tween.IsActive()) tween.Kill();
    _itemTweens.clear();
    engine::ui::RectTransform* point = _collapsePoint.Get();
    if (!point) {
        // A menu without items has nothing to move, so a missing collapse point is logged only
        // when there are some.
        if (!_items.empty()) VaskelLogger::LogError("UI_PopupMenu: no collapse point is set", this);
        return;
    }
    const glm::vec2 origin = point->AnchoredPosition();
    // A null here, whether no animation was asked for or no tween system was returned, makes the
    // items jump straight to their end positions.
    engine::tween::TweenSystem* tweens = animate ? RequireTweens("UI_PopupMenu") : nullptr;
    for (size_t i = 0; i < _items.size(); ++i) {
        engine::ui::RectTransform* item = _items[i].Get();
        if (!item) continue;
        // With origin (0, 50) and spacing (0, 100), items 0 and 1 expand to (0, 150) and (0, 250).
        // The index also counts skipped items, so the rest do not close up.
        const glm::vec2 end = expand ? origin + _itemSpacing * static_cast<float>(i + 1) : origin;
        if (!tweens) {
            item->SetAnchoredPosition(end);
            continue;
        }
        // The lambdas outlive this call, so they look the rectangle up through a handle each time
        // instead of keeping the raw pointer.
        engine::Handle<engine::ui::RectTransform> handle(item);
        engine::tween::Tween tween = tweens->To(
            [handle] { return handle ? handle->AnchoredPosition() : glm::vec2(0.0f); },
            [handle](glm::vec2 p) {
                if (engine::ui::RectTransform* r = handle.Get()) r->SetAnchoredPosition(p);
            },
            end, expand ? _expandDuration : _collapseDuration);
        tween.SetEase(expand ? _expandEase : _collapseEase).SetTarget(item->GetObject().Id());
        _itemTweens.push_back(tween);
    }
}

}  // namespace barkeep
