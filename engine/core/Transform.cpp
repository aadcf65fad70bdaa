/*
 * Stores placement as local position, rotation and scale, and derives world values by going up the
 * chain of parents. Changes to a local value or a parent move one global epoch on; a cached world
 * matrix or world rotation counts only while the epoch it was built at is still the current one.
 * World setters convert into the parent's space and store the local result. Reparenting also edits
 * the child lists and then tells the World, which updates its roots, scene slots and activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/StructureVersion.h"

namespace engine {
namespace {

// fmod keeps the sign, so -90 becomes 270. The last test is for tiny negative inputs: -1e-9 plus
// 360 rounds to exactly 360 in a float and has to come back as 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// The product works from right to left on a point: scale first, then rotation, then translation.
glm::mat4 LocalMatrix(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m *= glm::mat4_cast(r);
    return glm::scale(m, s);
}

}  // namespace

namespace Rotation {

// Quaternion products also apply from right to left, which gives roll, pitch, yaw. For example (0,
// 90, 0) turns +z to +x.
glm::quat FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

// Reads the angles off the rotated axes. With this order forward is (sin y * cos x, -sin x, cos y
// * cos x), while the y parts of right and up are cos x * sin z and cos x * cos z. ToEuler
// therefore depends on the order used in FromEuler, and the two must change together.
glm::vec3 ToEuler(const glm::quat& q) {
    glm::quat n = glm::normalize(q);
    glm::vec3 f = n * glm::vec3(0, 0, 1);
    glm::vec3 r = n * glm::vec3(1, 0, 0);
    glm::vec3 u = n * glm::vec3(0, 1, 0);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    float sinPitch = std::clamp(-f.y, -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y, z;
    if (std::abs(sinPitch) > 0.99999f) {
        // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
        z = 0.0f;
        // With roll taken as 0, right is (cos y, 0, -sin y), so yaw can still be read here
        // although forward has lost its horizontal part.
        y = std::atan2(-r.z, r.x);
    } else {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// A forward of nearly zero length gives the identity rotation. Otherwise the columns of the basis
// are the images of +x, +y and +z, so right has to be up cross forward, in that order; swapping
// the operands would mirror the basis.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right.
        right = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1), f);
    }
    right = glm::normalize(right);
    glm::vec3 u = glm::cross(f, right);
    glm::mat3 basis(right, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

// q and -q are the same rotation, hence the absolute value of the dot product. The cap at 1 keeps
// acos from returning NaN. A dot of 0.7071 gives 2 * 45 = 90 degrees.
float Angle(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-5f) return to;
    // The fraction of the arc to cover: 10 degrees allowed out of 40 gives 0.25, and an allowance
    // larger than the angle ends exactly at the target.
    float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

}  // namespace Rotation

glm::vec3 Transform::LocalEulerAngles() const { return Rotation::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Rotation::FromEuler(degrees);
    Touch();
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // The epoch starts at 1 and the cache at 0, so the first read builds the matrix. The recursion
    // below fills the parents' caches too, so siblings read afterwards reuse them.
    if (worldCacheEpoch_ == detail::g_transformEpoch) return worldCache_;
    const glm::mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    worldCache_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    worldCacheEpoch_ = detail::g_transformEpoch;
    return worldCache_;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
    if (rotationCacheEpoch_ == detail::g_transformEpoch) return rotationCache_;
    rotationCache_ = parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
    rotationCacheEpoch_ = detail::g_transformEpoch;
    return rotationCache_;
}

// A product per axis. It can't express the shear that a rotated child gets under an unevenly
// scaled parent.
glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const glm::quat& r) {
    // Solves parent * local = r for the local rotation; normalizing keeps rounding errors from
    // piling up over repeated calls.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : glm::normalize(r);
    Touch();
}

glm::vec3 Transform::EulerAngles() const { return Rotation::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Rotation::FromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Applies rotation alone, so the length of the vector is kept and neither position nor scale
// matters.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    localRotation_ = glm::normalize(localRotation_ * Rotation::FromEuler(localEulerDegrees));
    Touch();
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - Position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Rotation::LookRotation(dir, worldUp));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

size_t Transform::SiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<size_t>(it - list->begin());
    }
    // Roots: position among the world's roots.
    const auto& roots = owner_->GetWorld().Roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return static_cast<size_t>(it - roots.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;  // root order is creation order
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // Larger values put it last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
    NoteStructureChange();
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent an object under itself or one of its children", owner_);
        return;
    }
    // World values have to be read before the parent changes, since they are computed through the
    // old parent.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    Transform* old = parent_;
    if (old) {
        auto& list = old->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    NoteStructureChange();
    Touch();
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Undoes the new parent's scale per axis: a world scale of 6 under a parent scale of 2
        // becomes 3 locally. Where the parent's scale is nearly 0 the division has no useful
        // result, so the world value is stored as it is.
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) localScale_[i] = std::abs(ps[i]) > 1e-9f ? worldScale[i] / ps[i] : worldScale[i];
        Touch();
    }
    // Comes last, because the World reads the new parent from this transform and may run enable or
    // disable handlers that look at the placement.
    owner_->GetWorld().OnParentChanged(*owner_, old);
}

void Transform::DestroyChildren() {
    World& world = owner_->GetWorld();
    for (Transform* child : children_) world.Destroy(child->Owner());
}

}  // namespace engine
