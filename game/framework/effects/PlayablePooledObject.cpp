/*
 * Gives pooled effects their lifetime and their placement. Create and Spawn refill the countdown,
 * OnUpdate feeds it the frame time, and Tick hands the instance back when it runs out. Positions
 * and height tweens go to the anchor that Create cached, or to the object's transform when there
 * is none, so Create has to run before either is used.
 */
#include "game/framework/effects/PlayablePooledObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/effects/WorldPointOnScreen.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void PlayablePooledObject::Create() {
    PooledObject::Create();
    _screenAnchor = engine::Handle<WorldPointOnScreen>(GetComponent<WorldPointOnScreen>());
    ResetTime();
}

void PlayablePooledObject::Spawn() {
    PooledObject::Spawn();
    ResetTime();
}

void PlayablePooledObject::ResetTime() { _remainingTime = _lifeTime; }

// With a lifetime of 1.0 and steps of 0.4 the rest goes 0.6, 0.2, -0.2, and the third call returns
// the instance.
void PlayablePooledObject::Tick(float deltaTime) {
    if (!_hasLifetime) return;
    _remainingTime -= deltaTime;
    if (_remainingTime <= 0.0f) ReturnToPool();
}

void PlayablePooledObject::OnUpdate() { Tick(engine::Time::DeltaTime()); }

void PlayablePooledObject::SetWorldPosition(const glm::vec3& position) {
    if (WorldPointOnScreen* anchor = _screenAnchor.Get()) {
        anchor->SetWorldPoint(position);
        return;
    }
    GetTransform().SetPosition(position);
}

glm::vec3 PlayablePooledObject::WorldPosition() const {
    if (const WorldPointOnScreen* anchor = _screenAnchor.Get()) return anchor->WorldPoint();
    return GetTransform().Position();
}

engine::tween::Tween PlayablePooledObject::MoveWorldHeight(float endY, float duration) {
    engine::tween::TweenSystem* tweens = RequireTweens("PlayablePooledObject");
    if (!tweens) return {};
    if (_screenAnchor.Get()) {
        // The tween's callbacks capture a handle, not a pointer, because the anchor may be gone
        // while the tween still runs; the setter then does nothing.
        engine::Handle<WorldPointOnScreen> anchor = _screenAnchor;
        return tweens
            ->To([anchor] { return anchor ? anchor.Get()->WorldPoint().y : 0.0f; },
                 [anchor](float y) {
                     if (WorldPointOnScreen* a = anchor.Get()) a->SetWorldHeight(y);
                 },
                 endY, duration)
            .SetTarget(GetObject().Id());
    }
    return tweens->MoveY(engine::Handle<engine::SceneObject>(GetObject()), endY, duration);
}

struct PlayablePooledObjectFields {
    static void Describe(engine::ClassBuilder<PlayablePooledObject>& c) {
        // The last arguments repeat the member initializers in the class; change both together.
        c.Field("_hasLifetime", &PlayablePooledObject::_hasLifetime, true);
        c.Field("_lifeTime", &PlayablePooledObject::_lifeTime, 1.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PlayablePooledObject, PooledObject>("PlayablePooledObject", &PlayablePooledObjectFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
