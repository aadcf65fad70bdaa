/*
 * Supplies the parts of the absorber template that do not depend on the pooled type, and registers
 * the version for ResourceObject. ReceiveObject fills a LandingSpec and gets back one tween that
 * covers the whole landing.
 */
#include "game/framework/pickup/AnimatedPooledObjectAbsorber.h"

#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep::absorber_detail {

glm::vec3 RandomGroundPoint(float radius) {
    if (radius <= 0.0f) return glm::vec3(0.0f);
    // The disc's second coordinate becomes z, keeping the point at height 0.
    const glm::vec2 p = engine::Random::InsideUnitCircle() * radius;
    return {p.x, 0.0f, p.y};
}

engine::tween::Tween MakeLandingSequence(engine::Transform& object, const LandingSpec& spec) {
    engine::tween::TweenSystem* tweens = RequireTweens("AnimatedPooledObjectAbsorber");
    // ReceiveObject sees the empty tween as inactive and completes the landing at once.
    if (!tweens) return {};
    engine::Handle<engine::SceneObject> target(object.Owner());
    engine::tween::Sequence sequence = tweens->NewSequence();
    sequence.Append(tweens->LocalJump(target, spec.position, spec.jumpPower, spec.jumpCount, spec.duration)
                        .SetEase(spec.ease));
    // Joined, so it runs alongside the jump but with its own duration. Being relative, it adds to
    // the orientation the object already has from LookAt.
    sequence.Join(tweens->LocalRotate(target, spec.rotation, spec.rotationDuration, engine::tween::RotateMode::Beyond360)
                      .SetRelative(true)
                      .SetEase(spec.rotationEase));
    if (spec.downscale) sequence.Join(tweens->Scale(target, spec.scale, spec.duration).SetEase(spec.downscaleEase));
    sequence.SetTarget(target.Id());
    return sequence;
}

void LogMissingObject(const engine::Component& absorber) {
    VaskelLogger::LogError("Received object is null in object absorber " + absorber.GetObject().Name(), &absorber);
}

}  // namespace barkeep::absorber_detail

namespace barkeep {
namespace {
using ResourceObjectAbsorber = AnimatedPooledObjectAbsorber<ResourceObject>;

[[maybe_unused]] const bool kRegistered = [] {
    // Each pooled type makes a separate class from the template, so another type needs its own
    // registration with its own generic name.
    engine::Register<ResourceObjectAbsorber, engine::Component>(
        engine::GenericName("AnimatedPooledObjectAbsorber", {"ResourceObject"}),
        [](engine::ClassBuilder<ResourceObjectAbsorber>& c) {
            AnimatedPooledObjectAbsorberFields<ResourceObject>::Describe(c);
        });
    return true;
}();
}  // namespace
}  // namespace barkeep
