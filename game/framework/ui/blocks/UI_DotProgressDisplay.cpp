/*
 * Creates the dots from a template and recolours them as progress changes. Initialize fills
 * _dotImages, the list that UpdateProgress walks, so it has to run first. It sets no colour
 * itself, so the active and inactive colours appear only once UpdateProgress has run.
 */
#include "game/framework/ui/blocks/UI_DotProgressDisplay.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

namespace {
// Far beyond any level count; a bad count must not fill the screen with copies.
constexpr int kMaxDots = 256;
}  // namespace

void UI_DotProgressDisplay::Configure(engine::TemplateRef dotPrefab, engine::Transform* dotsParent,
                                      engine::Color active, engine::Color inactive) {
    _dotPrefab = std::move(dotPrefab);
    _dotsParent = dotsParent;
    _activeColor = active;
    _inactiveColor = inactive;
}

void UI_DotProgressDisplay::Initialize(int count) {
    _dotImages.clear();
    if (!_dotPrefab) {
        VaskelLogger::LogError("UI_DotProgressDisplay: no dot template is set", this);
        return;
    }
    // The limit counts levels, not dots: 257 levels pass and give 256 dots, 258 are refused.
    if (count > kMaxDots + 1) {
        VaskelLogger::LogError("UI_DotProgressDisplay: " + std::to_string(count) + " levels is more than " +
                                   std::to_string(kMaxDots + 1) + "; no dots are made",
                               this);
        return;
    }
    engine::Transform* parent = _dotsParent ? _dotsParent.Get() : &GetObject().GetTransform();
    // Five levels make four dots; a count of 1 or 0 makes none.
    for (int i = 0; i < count - 1; ++i) {
        engine::SceneObject* dot = engine::Instantiate(_dotPrefab, parent);
        if (!dot) return;
        auto* image = dot->GetComponent<engine::ui::Image>();
        if (!image) {
            VaskelLogger::LogError("UI_DotProgressDisplay: the dot template has no image", this);
            return;
        }
        _dotImages.emplace_back(image);
    }
}

void UI_DotProgressDisplay::UpdateProgress(int currentProgress) {
    for (size_t i = 0; i < _dotImages.size(); ++i) {
        engine::ui::Image* image = _dotImages[i].Get();
        // An empty handle is skipped without shifting the index, so the other dots keep their
        // level.
        if (!image) continue;
        // With currentProgress 3, dots 0 and 1 are lit. The cast keeps the comparison signed:
        // progress 0 gives -1 and lights none, where an unsigned comparison would turn -1 into a
        // huge value and light them all.
        image->SetColor(static_cast<int>(i) < currentProgress - 1 ? _activeColor : _inactiveColor);
    }
}

}  // namespace barkeep
