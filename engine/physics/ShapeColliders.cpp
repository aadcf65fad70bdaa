/*
 * Turns the local sizes of the three shapes into world-space footprints with a height range. Each
 * setter checks its value before storing it, so a rejected call leaves the collider untouched, and
 * an accepted one ends in ShapeChanged. WorldShape reads the current transform on every call and
 * keeps nothing, so its result holds only until the object moves.
 */
#include "engine/physics/ShapeColliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Zero passes, so a shape may be flattened to a line or a point; NaN and infinity fail.
bool ValidLength(float v) { return std::isfinite(v) && v >= 0.0f; }

// World-space centre of a collider.
glm::vec3 WorldCenter(const Transform& t, const glm::vec3& center) { return t.TransformPoint(center); }

// Box2D-style angle of the object's yaw on the floor plane: its local x axis in world (x, z).
float YawAngle(const Transform& t) {
    // Turning about y by +90 degrees takes local x to world (0, 0, -1), so the angle is atan2(-1,
    // 0), or -90 degrees.
    const glm::vec3 right = t.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    if (std::fabs(right.x) < 1e-6f && std::fabs(right.z) < 1e-6f) return 0.0f;  // x axis points up or down
    return std::atan2(right.z, right.x);
}

ColliderShape Circle(const glm::vec3& c, float radius, float halfHeight) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {c.x, c.z};
    s.radius = radius;
    s.yMin = c.y - halfHeight;
    s.yMax = c.y + halfHeight;
    return s;
}

}  // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!ValidLength(size.x) || !ValidLength(size.y) || !ValidLength(size.z)) {
        Log::Error("box collider size must be finite and not negative; kept the previous one", this);
        return;
    }
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = GetTransform();
    const glm::vec3 c = WorldCenter(t, Center());
    // The absolute value keeps mirrored scales from swapping yMin and yMax: size 2 at scale -3
    // gives a half extent of 3.
    const glm::vec3 half = glm::abs(size_ * t.LossyScale()) * 0.5f;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = {c.x, c.z};
    s.halfExtents = {half.x, half.z};
    s.angle = YawAngle(t);
    s.yMin = c.y - half.y;
    s.yMax = c.y + half.y;
    return s;
}

void SphereCollider::SetRadius(float radius) {
    if (!ValidLength(radius)) {
        Log::Error("sphere collider radius must be finite and not negative; kept the previous one", this);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    // The largest axis wins, so the shape stays round: radius 0.5 at scale (1, 2, 3) becomes 1.5.
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return Circle(WorldCenter(t, Center()), r, r);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!ValidLength(radius)) {
        Log::Error("capsule collider radius must be finite and not negative; kept the previous one", this);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!ValidLength(height)) {
        Log::Error("capsule collider height must be finite and not negative; kept the previous one", this);
        return;
    }
    height_ = height;
    ShapeChanged();
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float r = radius_ * std::max(scale.x, scale.z);
    // The half height never drops below the radius: radius 0.5 with height 0.5, unscaled, gives
    // 0.5 rather than 0.25.
    const float half = std::max(height_ * scale.y * 0.5f, r);
    return Circle(WorldCenter(t, Center()), r, half);
}

}  // namespace engine
