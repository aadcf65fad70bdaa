#pragma once
// An upright capsule moved by code: Move slides along solid colliders instead of stopping and
// never passes through them, and the floor y = 0 stops downward motion. Gravity is the
// caller's: it passes a downward y motion, and IsGrounded tells whether the floor stopped it.
// The controller is a solid collider itself, so trigger volumes see it enter and leave.
// By default the capsule's bottom is at the object's position (centre = (0, height / 2, 0)).

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    CharacterController();

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

    // Moves the object by `motion` (world units), sliding along solid colliders whose layer
    // collides with the object's layer.
    void Move(const glm::vec3& motion);
    // The last Move ended on the floor with no upward motion.
    bool IsGrounded() const { return grounded_; }
    // Displacement actually made by the last Move.
    const glm::vec3& LastMotion() const { return lastMotion_; }

    ColliderShape WorldShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    glm::vec3 lastMotion_{0.0f};
    bool grounded_ = false;
};

}  // namespace engine
