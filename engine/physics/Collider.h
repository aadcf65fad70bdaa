#pragma once
// Base of every collider. A collider registers with its world's physics world while it is
// enabled on an active object and unregisters when it is disabled, deactivated or destroyed.
// Its layer and tag are its scene object's.

#include <cstdint>
#include <string>
#include <string_view>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    // Triggers report enter/exit and never block; solid colliders block character controllers.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // Offset of the shape's centre in the object's local space.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // The shape in world space, from the object's current transform.
    virtual ColliderShape WorldShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    explicit Collider(bool canBeTrigger) : canBeTrigger_(canBeTrigger) {}
    // Setters call this so the next query sees the new shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    bool canBeTrigger_ = true;
    // Registration in the physics world: slot and serial (0 = not registered).
    uint32_t physicsSlot_ = 0;
    uint32_t physicsSerial_ = 0;
};

}  // namespace engine
