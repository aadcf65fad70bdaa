#pragma once
// Position, rotation and scale of a scene object relative to its parent, with ordered children.
// Axes: +x right, +y up, +z forward. Euler angles are degrees, applied roll (z), pitch (x),
// then yaw (y); a positive yaw turns forward towards right when seen from above.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;

namespace detail {
// Moves on whenever any transform changes (a local value or a parent): cached world matrices
// are reused only while it stands still, so a stretch of reads (every collider's world shape,
// every drawn object) builds each parent's matrix once.
inline uint64_t g_transformEpoch = 1;
}  // namespace detail

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    // Local values, relative to the parent.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates about the local axes by Euler degrees.
    void Rotate(const glm::vec3& localEulerDegrees);
    // Turns so that forward points at the target, keeping up as close to worldUp as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy. A null parent makes the object a root of its scene.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    size_t ChildCount() const { return children_.size(); }
    Transform* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const Transform& ancestor) const;  // self counts
    Transform& Root();
    // Marks every direct child's object for destruction at the end of the frame.
    void DestroyChildren();

private:
    friend class World;
    friend class SceneObject;
    static void Touch() { ++detail::g_transformEpoch; }
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 worldCache_{1.0f};
    mutable uint64_t worldCacheEpoch_ = 0;
    mutable glm::quat rotationCache_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t rotationCacheEpoch_ = 0;
};

// Rotation helpers in the same conventions as Transform.
namespace Rotation {
glm::quat FromEuler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q);  // each angle in [0, 360)
// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Turns `from` towards `to` by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);  // degrees
}  // namespace Rotation

}  // namespace engine
