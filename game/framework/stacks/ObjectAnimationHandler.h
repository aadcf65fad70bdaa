#pragma once
// Runs one animation (a tween or sequence) at a time for its owner object. Beginning a new
// animation replaces the completion action; the tween's completion runs that action, and its
// kill (also at its natural end, after the completion) forgets the tween. The owner holds the
// handler, so the handler never outlives it; a handler going away kills its tween silently.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace barkeep {

class IAnimatedObject;

class ObjectAnimationHandler {
public:
    explicit ObjectAnimationHandler(IAnimatedObject& animatedObject) : _animatedObject(animatedObject) {}
    virtual ~ObjectAnimationHandler();
    ObjectAnimationHandler(const ObjectAnimationHandler&) = delete;
    ObjectAnimationHandler& operator=(const ObjectAnimationHandler&) = delete;

    virtual void BeginAnimation(engine::tween::Tween tween, std::function<void()> onComplete);
    // A tween is stored and playing.
    virtual bool IsAnimating() const;
    virtual void HandleAnimationKill();
    virtual void HandleAnimationComplete();
    // Resets the local scale to 1 and kills the tween; with complete, the tween first jumps to
    // its end and runs its completion.
    virtual void CancelAnimation(bool complete);

    engine::Transform& Transform();
    // Re-parents keeping the world position and the local scale value, then cancels without
    // completing.
    void Reparent(engine::Transform* newParent);

    const engine::tween::Tween& CurrentTween() const { return _tween; }
    engine::Event<>& OnAnimationComplete() { return _onAnimationComplete; }
    engine::Event<>& OnAnimationKill() { return _onAnimationKill; }
    engine::Event<>& OnAnimationBegin() { return _onAnimationBegin; }

private:
    IAnimatedObject& _animatedObject;
    engine::tween::Tween _tween;
    std::function<void()> _completeAction;
    engine::Event<> _onAnimationComplete;
    engine::Event<> _onAnimationKill;
    engine::Event<> _onAnimationBegin;
};

}  // namespace barkeep
