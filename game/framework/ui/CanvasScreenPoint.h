#pragma once
// Where a point of the 3D world appears on the screen canvases: overlay-canvas space (screen
// pixels, origin bottom-left, y up, depth 0), through the world's main camera. Empty when there is
// no main camera or the point is behind it. Rewards and floating texts both place by it.

#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace barkeep {

std::optional<glm::vec3> WorldToCanvasScreenPoint(const engine::World& world, const glm::vec3& worldPoint);

}  // namespace barkeep
