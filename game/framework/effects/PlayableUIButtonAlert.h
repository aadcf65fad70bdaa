#pragma once
// A screen-space alert that rises over a pressed control ("not enough money" over a button).
// Lives under an overlay canvas (its key's default parent), so its world position is in screen
// pixels. Distances are authored in pixels of a 1920-pixel-high screen and scaled by the real
// screen height; every tween runs on unscaled time, so the alert plays while the game is paused.
// A colour set by one user is reset to the default for the next one that sets none.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "game/framework/effects/PlayablePooledObject.h"

namespace barkeep {

struct PlayableUIButtonAlertFields;

class PlayableUIButtonAlert : public PlayablePooledObject {
public:
    static constexpr float DEFAULT_SCREEN_HEIGHT = 1920.0f;

    void Create() override;
    void Spawn() override;
    void Play() override;

    PlayableUIButtonAlert& SetColor(const engine::Color& color);
    PlayableUIButtonAlert& SetText(const std::string& text);
    // Screen point: world position = (x, y, 0).
    PlayableUIButtonAlert& SetPosition(const glm::vec2& point);
    void StartAnimation(const glm::vec2& startValue);
    // screen height x value / 1920.
    float GetFixedByScreen(float value) const;

    engine::ui::Text* Label() const { return _alertText.Get(); }
    engine::ui::CanvasGroup* Fader() const { return _fader.Get(); }

private:
    friend struct PlayableUIButtonAlertFields;

    engine::Handle<engine::ui::Text> _alertText;
    engine::Handle<engine::ui::CanvasGroup> _fader;
    float _fadeInTime = 0.2f;
    engine::Ease _fadeInEase = engine::Ease::OutSine;
    float _fadeOutTime = 0.7f;
    engine::Ease _fadeOutEase = engine::Ease::OutQuint;
    float _startUpValue = 80.0f;
    float _firstDesPointValue = 50.0f;
    float _firstDesDuration = 0.2f;
    engine::Ease _firstDesEase = engine::Ease::OutSine;
    float _lastDesPointValue = 170.0f;
    float _lastDesDuration = 0.5f;
    engine::Ease _lastDesEase = engine::Ease::OutQuint;
    float _delayOnMiddleWait = 0.25f;
    bool _colorSet = false;
    engine::Color _defaultColor = engine::Color::White();
};

}  // namespace barkeep
