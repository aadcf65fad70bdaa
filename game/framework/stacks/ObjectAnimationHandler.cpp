#include "game/framework/stacks/ObjectAnimationHandler.h"

#include <utility>

#include "game/framework/stacks/ITransformHolder.h"

namespace barkeep {

ObjectAnimationHandler::~ObjectAnimationHandler() {
    if (_tween.IsActive()) {
        // Nothing may call back into a handler that is going away.
        _tween.OnComplete({}).OnKill({});
        _tween.Kill(false);
    }
}

void ObjectAnimationHandler::BeginAnimation(engine::tween::Tween tween, std::function<void()> onComplete) {
    _tween = tween;
    _completeAction = std::move(onComplete);
    _onAnimationBegin.Raise();
    const engine::tween::TweenId id = tween.Id();
    // The callbacks act only while this tween is still the current one, so a tween replaced
    // by a later animation never completes or forgets its successor.
    _tween.OnComplete([this, id] {
        if (_tween.Id() == id) HandleAnimationComplete();
    });
    _tween.OnKill([this, id] {
        if (_tween.Id() == id) HandleAnimationKill();
    });
}

bool ObjectAnimationHandler::IsAnimating() const { return _tween.IsPlaying(); }

void ObjectAnimationHandler::HandleAnimationKill() {
    _tween = {};
    _onAnimationKill.Raise();
}

void ObjectAnimationHandler::HandleAnimationComplete() {
    // Moved out first: the action may begin the next animation, which sets a new one.
    std::function<void()> action = std::move(_completeAction);
    _completeAction = nullptr;
    if (action) action();
    _onAnimationComplete.Raise();
}

void ObjectAnimationHandler::CancelAnimation(bool complete) {
    Transform().SetLocalScale(glm::vec3(1.0f));
    if (_tween.IsActive()) {
        engine::tween::Tween tween = _tween;
        tween.Kill(complete);
    }
    _tween = {};
}

engine::Transform& ObjectAnimationHandler::Transform() { return _animatedObject.Transform(); }

void ObjectAnimationHandler::Reparent(engine::Transform* newParent) {
    engine::Transform& t = Transform();
    const glm::vec3 scale = t.LocalScale();
    t.SetParent(newParent, true);
    t.SetLocalScale(scale);
    CancelAnimation(false);
}

}  // namespace barkeep
