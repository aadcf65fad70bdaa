/*
 * Turns a requested motion into a displacement of the object's transform. Height is settled
 * against the floor first; the horizontal part then goes to PhysicsWorld::SlideCircle with the
 * height range already moved, so obstacles are judged at the new height. Move and WorldShape take
 * their dimensions from one capsule helper, so the shape that slides and the shape that triggers
 * meet stay the same.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool ValidLength(float v) { return std::isfinite(v) && v >= 0.0f; }

struct Capsule {
    glm::vec3 center;
    float radius;
    float half;  // half of the total height, never below the radius
};

// Radius 0.5, height 2 and scale (1, 1, 3) give r = 1.5 and a half height of max(1, 1.5) = 1.5.
// Absolute scales keep the sizes of a mirrored object positive.
Capsule WorldCapsule(const Transform& t, const glm::vec3& center, float radius, float height) {
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float r = radius * std::max(scale.x, scale.z);
    return {t.TransformPoint(center), r, std::max(height * scale.y * 0.5f, r)};
}

}  // namespace

CharacterController::CharacterController() : Collider(false) { SetCenter({0.0f, height_ * 0.5f, 0.0f}); }

void CharacterController::SetRadius(float radius) {
    if (!ValidLength(radius)) {
        Log::Error("character controller radius must be finite and not negative; kept the previous one", this);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!ValidLength(height)) {
        Log::Error("character controller height must be finite and not negative; kept the previous one", this);
        return;
    }
    height_ = height;
    ShapeChanged();
}

ColliderShape CharacterController::WorldShape() const {
    const Capsule c = WorldCapsule(GetTransform(), Center(), radius_, height_);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {c.center.x, c.center.z};
    s.radius = c.radius;
    s.yMin = c.center.y - c.half;
    s.yMax = c.center.y + c.half;
    return s;
}

void CharacterController::Move(const glm::vec3& motion) {
    lastMotion_ = glm::vec3(0.0f);
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController.Move: the motion must be finite; not moved", this);
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Error("CharacterController.Move called on a disabled controller or an inactive object", this);
        return;
    }
    Transform& t = GetTransform();
    const Capsule start = WorldCapsule(t, Center(), radius_, height_);

    // Height first: the floor stops the capsule's bottom at y = 0.
    glm::vec3 center = start.center;
    center.y += motion.y;
    grounded_ = false;
    // With half = 1, a centre at 1 and motion.y = -0.2, the bottom would be at -0.2, so the centre
    // returns to 1 and the controller is grounded. An upward motion that still ends below the
    // floor is lifted too, but does not count as grounded.
    if (center.y - start.half <= 0.0f) {
        center.y = start.half;
        grounded_ = motion.y <= 0.0f;
    }

    // Then across the floor, sliding along what blocks the way.
    const glm::vec2 planar = PhysicsWorld::Of(GetWorld()).SlideCircle(
        *this, {center.x, center.z}, start.radius, center.y - start.half, center.y + start.half,
        {motion.x, motion.z}, Layer());
    center.x = planar.x;
    center.z = planar.y;

    // The centre may be offset from the object's position, so the difference is applied rather
    // than the centre itself.
    lastMotion_ = center - start.center;
    t.SetPosition(t.Position() + lastMotion_);
}

}  // namespace engine
