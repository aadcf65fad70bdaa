#pragma once
// The collider shapes. All are vertical prisms on the floor plane: a box's footprint is its
// x/z size turned by the object's yaw; spheres and capsules stand on a circle. Sizes are scaled
// by the object's lossy scale.

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);  // negative or non-finite components are logged and ignored
    ColliderShape WorldShape() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape WorldShape() const override;

private:
    float radius_ = 0.5f;
};

// Upright capsule: a circle of `radius` from centre - height/2 to centre + height/2.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    ColliderShape WorldShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
