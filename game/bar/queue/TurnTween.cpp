/*
 * Turns a transform by tweening a plain float from 0 to 1 and setting, at each step, the slerp
 * between the rotation read at the start and the goal.
 */
#include "game/bar/queue/TurnTween.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace barkeep {

glm::quat RotationFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so the order of the product matters. For (0, 90, 0) the x
    // and z factors are identity and a pure quarter turn about y remains.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

engine::tween::Tween TurnTo(engine::Transform& transform, const glm::quat& rotation, float seconds) {
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (!tweens || seconds <= 0.0f) {
        transform.SetRotation(rotation);
        return {};
    }
    engine::SceneObject& object = transform.Owner();
    // The tween may outlive the object, so the setter holds a handle and does nothing once the
    // object is gone.
    engine::Handle<engine::SceneObject> target(&object);
    const glm::quat start = transform.Rotation();
    engine::tween::Tween tween = tweens->To([] { return 0.0f; },
                                            [target, start, rotation](float t) {
                                                if (engine::SceneObject* o = target.Get())
                                                    o->GetTransform().SetRotation(glm::slerp(start, rotation, t));
                                            },
                                            1.0f, seconds);
    tween.SetTarget(object.Id());
    return tween;
}

}  // namespace barkeep
