#pragma once
// A stack whose received objects travel to their slot. ReceiveObject raises ObjectReceiveBegan
// at once, re-parents the object (keeping its world position), starts its travel through the
// object's own animation handler and appends it (so ObjectCount() includes it while it
// travels); ObjectReceiveCompleted is raised when it arrives.
//
// Pulses: while enabled, a set _receivePulseAnimation pulses the stack when an object arrives
// and a set _givePulseAnimation when one is given.
//
// Effects: at creation the pools of _receiveEffectPlayableId and _giveEffectPlayableId are
// looked up in the playable manager; with a pool, every arrived (given) object plays that
// effect at its world position. An id without a pool plays nothing. Subclasses overriding
// OnCreate call this one first.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/stacks/ObjectAnimationHandler.h"
#include "game/framework/stacks/ObjectStackBase.h"
#include "game/framework/stacks/SharedAnimation.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

template <class T>
class AnimatedObjectStack : public ObjectStackBase<T>,
                            public virtual IDelayedObjectReceiver<T>,
                            public virtual ITransformHolder {
public:
    engine::Transform& Transform() override { return this->GetTransform(); }
    engine::Event<T*>& ObjectReceiveBegan() override { return _objectReceiveBegan; }
    engine::Event<T*>& ObjectReceiveCompleted() override { return _objectReceiveCompleted; }
    using ObjectStackBase<T>::ObjectReceived;

    void OnCreate() override {
        _receiveEffectPlayablePool =
            _receiveEffectPlayableId.empty() ? nullptr : PlayableManager::GetPool(_receiveEffectPlayableId);
        _giveEffectPlayablePool =
            _giveEffectPlayableId.empty() ? nullptr : PlayableManager::GetPool(_giveEffectPlayableId);
        if (_receiveEffectPlayablePool)
            _objectReceiveCompleted.Subscribe(this, &AnimatedObjectStack::PlayReceiveEffectPlayable);
        if (_giveEffectPlayablePool) this->OnGiveObject().Subscribe(this, &AnimatedObjectStack::PlayGiveEffectPlayable);
    }

    void OnEnable() override {
        if (SharedAnimationBase* give = _givePulseAnimation.Get()) {
            give->RegisterAnimatedObject(*this);
            this->OnGiveObject().Subscribe(this, &AnimatedObjectStack::PlayGivePulseAnimation);
        }
        if (SharedAnimationBase* receive = _receivePulseAnimation.Get()) {
            receive->RegisterAnimatedObject(*this);
            _objectReceiveCompleted.Subscribe(this, &AnimatedObjectStack::PlayReceivePulseAnimation);
        }
    }
    void OnDisable() override {
        if (SharedAnimationBase* give = _givePulseAnimation.Get()) give->UnregisterAnimatedObject(*this);
        if (SharedAnimationBase* receive = _receivePulseAnimation.Get()) receive->UnregisterAnimatedObject(*this);
        this->OnGiveObject().Unsubscribe(this, &AnimatedObjectStack::PlayGivePulseAnimation);
        _objectReceiveCompleted.Unsubscribe(this, &AnimatedObjectStack::PlayReceivePulseAnimation);
    }

    void ReceiveObject(T* object) override {
        if (!object) return;
        RaiseObjectReceiveBeginEvent(object);
        object->AnimationHandler().Reparent(&this->GetTransform());
        StartTravel(*object, this->GetNextObjectPosition(), this->GetNextObjectRotation(), _receiveAnimationSettings,
                    [](AnimatedObjectStack& stack, T& arrived) { stack.RaiseObjectReceiveCompleteEvent(&arrived); });
        ObjectStackBase<T>::ReceiveObject(object);
    }

    virtual void PlayReceivePulseAnimation(T* /*object*/) {
        if (SharedAnimationBase* pulse = _receivePulseAnimation.Get()) pulse->Animate(*this);
    }
    virtual void PlayGivePulseAnimation(T* /*object*/) {
        if (SharedAnimationBase* pulse = _givePulseAnimation.Get()) pulse->Animate(*this);
    }
    virtual void PlayReceiveEffectPlayable(T* object) {
        if (object && _receiveEffectPlayablePool)
            _receiveEffectPlayablePool->PlayAtPosition(object->Transform().Position());
    }
    virtual void PlayGiveEffectPlayable(T* object) {
        if (object && _giveEffectPlayablePool) _giveEffectPlayablePool->PlayAtPosition(object->Transform().Position());
    }
    virtual void RaiseObjectReceiveBeginEvent(T* object) { _objectReceiveBegan.Raise(object); }
    virtual void RaiseObjectReceiveCompleteEvent(T* object) { _objectReceiveCompleted.Raise(object); }

    const ObjectTravelTweenSettings& ReceiveAnimationSettings() const { return _receiveAnimationSettings; }
    void SetReceiveAnimationSettings(const ObjectTravelTweenSettings& s) { _receiveAnimationSettings = s; }
    // For stacks set up in code (tests, tools), before creation; content sets these.
    void SetEffectPlayableIds(std::string receive, std::string give) {
        _receiveEffectPlayableId = std::move(receive);
        _giveEffectPlayableId = std::move(give);
    }
    void SetPulseAnimations(SharedAnimationBase* receive, SharedAnimationBase* give) {
        _receivePulseAnimation = receive;
        _givePulseAnimation = give;
    }

protected:
    // Starts a travel of `object` to a slot through its handler; `onArrive` runs when it
    // completes, only while this stack is still alive.
    template <class F>
    void StartTravel(T& object, const glm::vec3& localPosition, const glm::vec3& localEuler,
                     const ObjectTravelTweenSettings& settings, F onArrive) {
        engine::tween::Sequence travel =
            settings.CreateLocalMoveSequence(object.Transform(), localPosition, localEuler);
        engine::Handle<AnimatedObjectStack> self(this);
        engine::Handle<T> arriving(object);
        object.AnimationHandler().BeginAnimation(travel, [self, arriving, onArrive] {
            AnimatedObjectStack* stack = self.Get();
            T* arrived = arriving.Get();
            if (stack && arrived) onArrive(*stack, *arrived);
        });
    }

    ObjectTravelTweenSettings _receiveAnimationSettings;
    engine::Handle<SharedAnimationBase> _receivePulseAnimation;
    engine::Handle<SharedAnimationBase> _givePulseAnimation;
    std::string _receiveEffectPlayableId;
    std::string _giveEffectPlayableId;
    std::shared_ptr<PlayableObjectPool> _receiveEffectPlayablePool;
    std::shared_ptr<PlayableObjectPool> _giveEffectPlayablePool;

private:
    engine::Event<T*> _objectReceiveBegan;
    engine::Event<T*> _objectReceiveCompleted;
};

}  // namespace barkeep
