/*
 * Runs a pop-up's show and hide scaling through one tween slot, _currentTween, which Show and Hide
 * both empty before filling it again. Text and sprite go to the widgets at once and are also
 * remembered, so that Show's start callback can write them a second time after activation. The
 * tween callbacks hold a handle to the display instead of a raw pointer and do nothing when it no
 * longer resolves.
 */
#include "game/framework/ui/blocks/UI_NotificationDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void UI_NotificationDisplay::Configure(engine::ui::Text* text, engine::ui::Image* image,
                                       engine::Transform* animatedTransform) {
    _text = text;
    _image = image;
    _animatedTransform = animatedTransform;
}

void UI_NotificationDisplay::SetScaleSettings(const ObjectScaleTweenSettings& up,
                                              const ObjectScaleTweenSettings& down) {
    _scaleUpSettings = up;
    _scaleDownSettings = down;
}

// Returns the display so that calls can be chained, as the resource missing warning does with
// SetText.
UI_NotificationDisplay& UI_NotificationDisplay::SetSprite(const std::string& sprite) {
    _shownSprite = sprite;
    if (engine::ui::Image* image = _image.Get()) image->SetSprite(sprite);
    return *this;
}

UI_NotificationDisplay& UI_NotificationDisplay::SetText(const std::string& text) {
    _shownText = text;
    if (engine::ui::Text* label = _text.Get()) label->SetText(text);
    return *this;
}

// An optional without a value means its setter was never called, and the authored content is then
// left alone; an empty string that was set is still applied.
void UI_NotificationDisplay::ApplyContent() {
    if (_shownText)
        if (engine::ui::Text* label = _text.Get()) label->SetText(*_shownText);
    if (_shownSprite)
        if (engine::ui::Image* image = _image.Get()) image->SetSprite(*_shownSprite);
}

// Clearing the slot as well keeps CurrentTween from handing out the killed tween.
void UI_NotificationDisplay::KillCurrent() {
    if (_currentTween.IsActive()) _currentTween.Kill();
    _currentTween = {};
}

void UI_NotificationDisplay::Show() {
    KillCurrent();
    engine::Transform* animated = _animatedTransform.Get();
    if (!animated) {
        VaskelLogger::LogError("UI_NotificationDisplay: no animated transform is set", this);
        return;
    }
    _currentTween = _scaleUpSettings.CreateTween(*animated);
    if (!_currentTween.IsActive()) return;
    // Growth starts at zero whatever the scale is now, so a Show that interrupts a Hide does not
    // begin at the half-shrunk size.
    _currentTween.ChangeStartValue(glm::vec3(0.0f));
    engine::Handle<UI_NotificationDisplay> self(this);
    _currentTween.OnStart([self] {
        UI_NotificationDisplay* display = self.Get();
        if (!display) return;
        display->GetObject().SetActive(true);
        display->ApplyContent();  // labels set up on their first activation take their authored text
    });
}

void UI_NotificationDisplay::Hide() {
    KillCurrent();
    engine::Transform* animated = _animatedTransform.Get();
    if (!animated) {
        VaskelLogger::LogError("UI_NotificationDisplay: no animated transform is set", this);
        return;
    }
    _currentTween = _scaleDownSettings.CreateTween(*animated);
    engine::Handle<UI_NotificationDisplay> self(this);
    // Deactivation waits for the end of the tween, since an object switched off at once would
    // vanish before it had visibly shrunk.
    _currentTween.OnComplete([self] {
        if (UI_NotificationDisplay* display = self.Get()) display->GetObject().SetActive(false);
    });
}

void UI_NotificationDisplay::Place(const glm::vec3& localPosition) {
    GetObject().GetTransform().SetLocalPosition(localPosition);
}

void UI_NotificationDisplay::OnDestroy() { KillCurrent(); }

}  // namespace barkeep
