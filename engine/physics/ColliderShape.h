#pragma once
// A collider as the physics world sees it: a footprint on the floor plane (world x, z) that
// extends as a vertical prism from yMin to yMax.

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

struct ColliderShape {
    enum class Kind : uint8_t { Circle, Box };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};       // world (x, z)
    float radius = 0.0f;          // Circle
    glm::vec2 halfExtents{0.0f};  // Box: along its own x and z axes
    float angle = 0.0f;           // Box: radians; its x axis is (cos, sin) in world (x, z)
    float yMin = 0.0f;
    float yMax = 0.0f;

    bool IsFinite() const;
};

}  // namespace engine
