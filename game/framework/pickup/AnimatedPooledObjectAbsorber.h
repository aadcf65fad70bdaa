#pragma once
// The base of everything that swallows flying pooled objects (payment zones, receivers): a
// received object turns towards the absorber, is re-parented to the receive point and jumps to
// a landing spot near it while spinning (and, optionally, shrinking); when the jump ends
// ObjectReceiveCompleted is raised and the object goes back to its pool.
//
// Notifications on receiving: ObjectReceiveBegan, then ObjectReceived, at once;
// ObjectReceiveCompleted when the object has landed, just before it returns to its pool.
//
// The landing spot is local to the receive point: the point itself, or a uniformly random spot
// in the disc of _receiveRadius on its ground plane (height 0).

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/pools/PooledObject.h"
#include "game/framework/stacks/ObjectAnimationHandler.h"
#include "game/framework/stacks/ObjectStackInterfaces.h"

namespace barkeep {

// Non-template parts shared by every absorber.
namespace absorber_detail {
// A uniformly random point of the disc of `radius` on the ground plane; the origin for radius <= 0.
glm::vec3 RandomGroundPoint(float radius);
// Builds the landing sequence of one object (empty when no tween system is installed, logged).
struct LandingSpec {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float duration = 1.0f;
    float jumpPower = 1.0f;
    int jumpCount = 1;
    engine::Ease ease = engine::Ease::Linear;
    float rotationDuration = 1.0f;
    engine::Ease rotationEase = engine::Ease::Linear;
    bool downscale = false;
    engine::Ease downscaleEase = engine::Ease::Linear;
    glm::vec3 scale{0.0f};
};
engine::tween::Tween MakeLandingSequence(engine::Transform& object, const LandingSpec& spec);
void LogMissingObject(const engine::Component& absorber);
}  // namespace absorber_detail

template <class TPooledObject>
struct AnimatedPooledObjectAbsorberFields;

template <class TPooledObject>
class AnimatedPooledObjectAbsorber : public engine::Component, public virtual IDelayedObjectReceiver<TPooledObject> {
public:
    engine::Event<TPooledObject*>& ObjectReceiveBegan() override { return _objectReceiveBegan; }
    engine::Event<TPooledObject*>& ObjectReceiveCompleted() override { return _objectReceiveCompleted; }
    engine::Event<TPooledObject*>& ObjectReceived() override { return _objectReceived; }

    // A local landing spot under the receive point.
    virtual glm::vec3 GetReceivePosition() { return absorber_detail::RandomGroundPoint(_receiveRadius); }
    // The rotation added during the flight, in degrees.
    virtual glm::vec3 GetReceiveRotation() { return _endRotation; }

    // Looks up the landing effect's pool in the playable manager; with one, every landed object
    // plays the effect. Subclasses overriding it call this first.
    void OnCreate() override {
        _receiveEffectPlayablePool =
            _receiveEffectPlayableId.empty() ? nullptr : PlayableManager::GetPool(_receiveEffectPlayableId);
        if (_receiveEffectPlayablePool)
            _objectReceiveCompleted.Subscribe(this, &AnimatedPooledObjectAbsorber::PlayReceiveEffectPlayable);
    }

    // The landing effect at the object's world position.
    virtual void PlayReceiveEffectPlayable(TPooledObject* object) {
        if (object && _receiveEffectPlayablePool)
            _receiveEffectPlayablePool->PlayAtPosition(object->Transform().Position());
    }

    void ReceiveObject(TPooledObject* object) override {
        if (!object) {
            absorber_detail::LogMissingObject(*this);
            return;
        }
        _objectReceiveBegan.Raise(object);
        _objectReceived.Raise(object);

        engine::Transform& t = object->Transform();
        t.LookAt(this->GetTransform().Position());
        object->AnimationHandler().Reparent(_receivePoint.Get());

        absorber_detail::LandingSpec spec;
        spec.position = GetReceivePosition();
        spec.rotation = GetReceiveRotation();
        spec.duration = _duration;
        spec.jumpPower = _jumpPower;
        spec.jumpCount = _jumpCount;
        spec.ease = _ease;
        spec.rotationDuration = _rotationDuration;
        spec.rotationEase = _rotationEase;
        spec.downscale = _downscale;
        spec.downscaleEase = _downscaleEase;
        spec.scale = _scale;
        engine::tween::Tween landing = absorber_detail::MakeLandingSequence(t, spec);

        engine::Handle<AnimatedPooledObjectAbsorber> self(this);
        engine::Handle<TPooledObject> landed(*object);
        auto complete = [self, landed] {
            TPooledObject* o = landed.Get();
            if (!o) return;
            if (AnimatedPooledObjectAbsorber* absorber = self.Get()) absorber->_objectReceiveCompleted.Raise(o);
            o->ReturnToPool();
        };
        if (!landing.IsActive()) {  // no tween system: land at once rather than strand the object
            complete();
            return;
        }
        object->AnimationHandler().BeginAnimation(landing, complete);
    }

    // For absorbers set up in code (tests, tools); content sets these through the registry.
    void SetReceiveEffectPlayableId(std::string id) { _receiveEffectPlayableId = std::move(id); }
    void SetReceivePoint(engine::Transform* point) { _receivePoint = point; }
    void SetReceiveRadius(float radius) { _receiveRadius = radius; }
    void SetJump(float duration, float power, int count) {
        _duration = duration;
        _jumpPower = power;
        _jumpCount = count;
    }
    void SetDownscale(bool downscale, const glm::vec3& scale) {
        _downscale = downscale;
        _scale = scale;
    }
    void SetRotation(const glm::vec3& endRotation, float duration) {
        _endRotation = endRotation;
        _rotationDuration = duration;
    }
    engine::Transform* ReceivePoint() const { return _receivePoint.Get(); }
    float ReceiveRadius() const { return _receiveRadius; }

protected:
    friend struct AnimatedPooledObjectAbsorberFields<TPooledObject>;

    engine::TransformRef _receivePoint;
    float _receiveRadius = 0.0f;
    float _duration = 1.0f;
    float _jumpPower = 1.0f;
    int _jumpCount = 1;
    engine::Ease _ease = engine::Ease::Linear;
    bool _downscale = false;
    engine::Ease _downscaleEase = engine::Ease::Linear;
    glm::vec3 _scale{0.0f};
    glm::vec3 _endRotation{0.0f};
    float _rotationDuration = 1.0f;
    engine::Ease _rotationEase = engine::Ease::Linear;
    std::string _receiveEffectPlayableId;
    std::shared_ptr<PlayableObjectPool> _receiveEffectPlayablePool;

private:
    engine::Event<TPooledObject*> _objectReceiveBegan;
    engine::Event<TPooledObject*> _objectReceiveCompleted;
    engine::Event<TPooledObject*> _objectReceived;
};

// The designer fields, for the registration of each concrete absorber type.
template <class TPooledObject>
struct AnimatedPooledObjectAbsorberFields {
    template <class C>
    static void Describe(C& c) {
        using A = AnimatedPooledObjectAbsorber<TPooledObject>;
        c.Field("_receivePoint", &A::_receivePoint);
        c.Field("_receiveRadius", &A::_receiveRadius, 0.0f);
        c.Field("_duration", &A::_duration, 1.0f);
        c.Field("_jumpPower", &A::_jumpPower, 1.0f);
        c.Field("_jumpCount", &A::_jumpCount, 1);
        c.Field("_ease", &A::_ease, engine::Ease::Linear);
        c.Field("_downscale", &A::_downscale, false);
        c.Field("_downscaleEase", &A::_downscaleEase, engine::Ease::Linear);
        c.Field("_scale", &A::_scale, glm::vec3(0.0f));
        c.Field("_endRotation", &A::_endRotation, glm::vec3(0.0f));
        c.Field("_rotationDuration", &A::_rotationDuration, 1.0f);
        c.Field("_rotationEase", &A::_rotationEase, engine::Ease::Linear);
        c.Field("_receiveEffectPlayableId", &A::_receiveEffectPlayableId);
    }
};

}  // namespace barkeep
