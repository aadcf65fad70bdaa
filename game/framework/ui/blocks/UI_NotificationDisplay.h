#pragma once
// A notification pop-up: Show scales _animatedTransform up from zero with _scaleUpSettings and
// activates the display's object when that tween starts; Hide scales it with _scaleDownSettings
// and deactivates the object when that tween completes, so a Show during a running Hide cancels
// the pending deactivation. Text and sprite set while the object was never active are applied
// again once it is, so they survive the labels' own first-time setup.

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/tween/Tween.h"
#include "game/framework/carrying/INotificationDisplay.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace barkeep {

class UI_NotificationDisplay : public engine::Component, public INotificationDisplay {
public:
    UI_NotificationDisplay& SetSprite(const std::string& sprite);
    UI_NotificationDisplay& SetText(const std::string& text);
    void Show() override;
    void Hide() override;
    // Puts the display's object at a local position under its parent (alerts over stacks).
    void Place(const glm::vec3& localPosition) override;

    void OnDestroy() override;

    void Configure(engine::ui::Text* text, engine::ui::Image* image, engine::Transform* animatedTransform);
    void SetScaleSettings(const ObjectScaleTweenSettings& up, const ObjectScaleTweenSettings& down);
    const engine::tween::Tween& CurrentTween() const { return _currentTween; }

private:
    friend struct UiBlocksFields;
    void KillCurrent();
    void ApplyContent();

    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::Image> _image;
    ObjectScaleTweenSettings _scaleUpSettings{0.25f, glm::vec3(1.0f)};
    ObjectScaleTweenSettings _scaleDownSettings{0.25f, glm::vec3(0.0f)};
    engine::TransformRef _animatedTransform;
    engine::tween::Tween _currentTween;
    std::optional<std::string> _shownText;
    std::optional<std::string> _shownSprite;
};

}  // namespace barkeep
