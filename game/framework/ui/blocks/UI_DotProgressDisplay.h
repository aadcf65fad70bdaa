#pragma once
// A row of level dots: one fewer dot than levels, under _dotsParent (or this object when it is
// empty). Dot i is lit while i < currentProgress - 1, so level 1 lights none and the last level
// lights all.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Color.h"
#include "engine/serialize/TemplateRef.h"

namespace engine::ui {
class Image;
}

namespace barkeep {

class UI_DotProgressDisplay : public engine::Component {
public:
    // Creates count - 1 dots; a second call makes a new set and forgets the old references.
    void Initialize(int count);
    void UpdateProgress(int currentProgress);

    const std::vector<engine::Handle<engine::ui::Image>>& DotImages() const { return _dotImages; }
    void Configure(engine::TemplateRef dotPrefab, engine::Transform* dotsParent, engine::Color active,
                   engine::Color inactive);

private:
    friend struct UiBlocksFields;
    engine::TemplateRef _dotPrefab;
    engine::TransformRef _dotsParent;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _inactiveColor{1.0f, 1.0f, 1.0f, 0.3f};
    std::vector<engine::Handle<engine::ui::Image>> _dotImages;
};

}  // namespace barkeep
