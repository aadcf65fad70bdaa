/*
 * Pops the experience container in and out around a countdown. An XpChanged event or the start of
 * the component leads to Show, which refills the timer and begins the scale-up if needed; OnUpdate
 * drains the timer and hands over to Hide. Both directions share one tween and the flag _isShown,
 * which turns false as soon as hiding begins, not when the container is finally deactivated.
 */
#include "game/framework/ui/progression/UI_XpDisplayVisibilityController.h"

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/progression/XPManager.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void UI_XpDisplayVisibilityController::OnCreate() {
    _xpToken = XPManager::XpChanged().Subscribe(this, &UI_XpDisplayVisibilityController::Show);
    const engine::SceneObject* container = _containerObject.Get();
    // A container that is already active counts as shown with its timer at 0. Unless Show refills
    // the timer first, the first update therefore hides it; with _showOnStart the refill happens
    // but no scale-up plays.
    if (!container) VaskelLogger::LogError("UI_XpDisplayVisibilityController: no container object is set", this);
    _isShown = container && container->ActiveSelf();
}

void UI_XpDisplayVisibilityController::OnStart() {
    if (_showOnStart) Show();
}

void UI_XpDisplayVisibilityController::OnDestroy() {
    XPManager::XpChanged().Unsubscribe(_xpToken);
    _currentTween.Kill();
}

void UI_XpDisplayVisibilityController::Show() {
    // Refilled before the early return, so a gain while visible extends the stay: with 3 seconds
    // set and 1 left, the timer goes back to 3.
    _visibilityTimer = _visibilityDuration;
    if (_isShown) return;
    engine::SceneObject* container = _containerObject.Get();
    if (!container) return;
    _isShown = true;
    container->SetActive(true);
    // A hide may still be scaling down here, because _isShown is already false then. Its tween has
    // to go before the new one drives the same scale, which restarts from 0.
    _currentTween.Kill();
    container->GetTransform().SetLocalScale(glm::vec3(0.0f));
    if (engine::tween::TweenSystem* tweens = RequireTweens("UI_XpDisplayVisibilityController")) {
        _currentTween = tweens->Scale(engine::Handle<engine::SceneObject>(container), 1.0f, _scaleDuration);
        _currentTween.SetEase(engine::Ease::OutBack);
    } else {
        container->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void UI_XpDisplayVisibilityController::OnUpdate() {
    if (!_isShown) return;
    _visibilityTimer -= engine::Time::DeltaTime();
    if (_visibilityTimer <= 0.0f) Hide();
}

void UI_XpDisplayVisibilityController::Hide() {
    // Cleared first so that OnUpdate does not call Hide again on each frame of the scale-down.
    _isShown = false;
    engine::SceneObject* container = _containerObject.Get();
    if (!container) return;
    _currentTween.Kill();
    engine::tween::TweenSystem* tweens = RequireTweens("UI_XpDisplayVisibilityController");
    if (!tweens) {
        container->SetActive(false);
        return;
    }
    engine::Handle<engine::SceneObject> handle(container);
    _currentTween = tweens->Scale(handle, 0.0f, _scaleDuration);
    _currentTween.SetEase(engine::Ease::InBack);
    // The tween can outlive the container, so the callback holds a handle and checks it instead of
    // keeping a raw pointer.
    _currentTween.OnComplete([handle] {
        if (engine::SceneObject* object = handle.Get()) object->SetActive(false);
    });
}

struct UI_XpDisplayVisibilityControllerFields {
    static void Describe(engine::ClassBuilder<UI_XpDisplayVisibilityController>& c) {
        using D = UI_XpDisplayVisibilityController;
        c.Field("_containerObject", &D::_containerObject);
        c.Field("_visibilityDuration", &D::_visibilityDuration, 3.0f);
        c.Field("_scaleDuration", &D::_scaleDuration, 0.25f);
        c.Field("_showOnStart", &D::_showOnStart, true);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_XpDisplayVisibilityController, engine::Component>(
         "UI_XpDisplayVisibilityController", &UI_XpDisplayVisibilityControllerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
