#pragma once
// Shows the experience display for a while after each experience change, then hides it: a show
// restarts the timer and, when hidden, activates the container and scales it up from 0 (back-out);
// when the timer runs out it scales down (back-in) and deactivates the container.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace barkeep {

class UI_XpDisplayVisibilityController : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Show();
    bool IsShown() const { return _isShown; }

    // For controllers set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::SceneObject* container, float visibilityDuration, float scaleDuration) {
        _containerObject = container;
        _visibilityDuration = visibilityDuration;
        _scaleDuration = scaleDuration;
    }

private:
    friend struct UI_XpDisplayVisibilityControllerFields;
    void Hide();

    engine::Handle<engine::SceneObject> _containerObject;
    float _visibilityDuration = 3.0f;
    float _scaleDuration = 0.25f;
    bool _showOnStart = true;
    float _visibilityTimer = 0.0f;
    engine::tween::Tween _currentTween;
    bool _isShown = false;
    engine::EventToken _xpToken;
};

}  // namespace barkeep
