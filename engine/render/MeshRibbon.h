#pragma once
// A flat ribbon laid along a polyline on the ground (a path drawn on the floor).
//
//   float length = BuildGroundRibbon(route.corners, 0.4f, vertices, indices);
//   mesh->SetGeometry(vertices, indices);

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine::render {

// Fills `vertices` and `indices` (cleared first, their storage reused: no allocation once they
// have held as much) with a ribbon `width` wide through `points`, facing up (+y), at each point's
// own height. Joins are mitred, the mitre capped at twice the half width at sharp turns. u runs
// across the ribbon (0 on the left, 1 on the right, looking along it); v runs along it from 0 at
// the first point to 1 at the last, by distance. Points less than 1 mm from the previous one are
// skipped; fewer than two distinct points (or a width <= 0) give no ribbon. Returns the length
// along the points (0 without a ribbon).
float BuildGroundRibbon(std::span<const glm::vec3> points, float width, std::vector<MeshVertex>& vertices,
                        std::vector<uint32_t>& indices);

}  // namespace engine::render
