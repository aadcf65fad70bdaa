#pragma once
// Exact floor-plane geometry of collider footprints (circles and turned boxes) used by the
// queries and the character controller. Pure math, no physics engine.

#include <glm/vec2.hpp>

#include "engine/physics/ColliderShape.h"

namespace engine::geometry {

// True when the circle (c, r) touches or overlaps the footprint.
bool CircleOverlaps(const ColliderShape& shape, glm::vec2 c, float r);

// Parameter interval [t0, t1] along o + t d for which the point lies inside the footprint.
// d need not be unit length; d = 0 gives (-inf, inf) when o is inside. False when never inside.
bool LineInterval(const ColliderShape& shape, glm::vec2 o, glm::vec2 d, float& t0, float& t1);

// Separation of an overlapping circle (p, r): normal points from the footprint to the circle.
// False when they do not overlap.
bool Penetration(const ColliderShape& shape, glm::vec2 p, float r, glm::vec2& normal, float& depth);

struct SweepHit {
    float t = 0.0f;          // fraction of d travelled before contact, 0..1
    glm::vec2 normal{0.0f};  // contact normal, pointing away from the footprint
};
// First contact of circle (p, r) moving by d. A circle that already overlaps hits at t = 0
// when it moves further in, and is free to move out.
bool SweepCircle(const ColliderShape& shape, glm::vec2 p, float r, glm::vec2 d, SweepHit& hit);

}  // namespace engine::geometry
