#pragma once
// What a navigation mesh is built from: walkable floor (axis-aligned rectangles and/or a
// triangle soup), obstacles carved out of it, and the shape of the agents that walk on it.
// The level loader fills this from the scene's colliders; tests fill it by hand.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::nav {

// A floor rectangle in the xz plane at height y.
struct NavFloorRect {
    glm::vec2 min{0.0f};  // (x, z)
    glm::vec2 max{0.0f};  // (x, z)
    float y = 0.0f;
};

// A box that agents cannot walk through: its footprint (grown by the agent radius) is removed
// from every floor whose walking space it intersects, whatever its height.
struct NavObstacle {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float yawDegrees = 0.0f;  // same convention as Transform: positive turns +z towards +x
};

// The agent the mesh is carved for: floors are shrunk by the radius away from walls and
// obstacles, spaces lower than the height are dropped, steps up to maxClimb are walkable.
struct NavAgentShape {
    float radius = 0.4f;
    float height = 2.0f;
    float maxClimb = 0.3f;
    float maxSlopeDegrees = 45.0f;
};

struct NavMeshSource {
    std::vector<NavFloorRect> floorRects;
    // Triangle soup: three indices into vertices per triangle, counter-clockwise or clockwise.
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<NavObstacle> obstacles;
    NavAgentShape agent;
    // Voxel size of the build, metres. Smaller is more exact and slower; 0.1 suits a bar.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
};

}  // namespace engine::nav
