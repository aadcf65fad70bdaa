#pragma once
// A baked navigation mesh (one tile, enough for a bar-sized level) and path queries on it.
//
//   auto mesh = NavMesh::Build(source);   // never null; Valid() is false when the build failed
//   auto path = mesh->FindPath(from, to);
//
// A mesh can be saved as bytes (Baked) and loaded back (FromBaked); the bytes carry a hash of
// the source so a loader can tell whether they still match the level.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavMeshSource.h"

namespace engine::nav {

struct NavPath {
    std::vector<glm::vec3> corners;  // start, turning points, end; empty when no path
    // False when the end could not be reached: the path then stops at the reachable point
    // closest to the requested end.
    bool complete = false;
    float Length() const;
};

namespace detail {
struct NavMeshAccess;
}

class NavMesh {
public:
    // Builds from level geometry. Bad input (no floor, bad sizes, nothing walkable) is logged
    // as an error and gives an empty mesh.
    static std::shared_ptr<NavMesh> Build(const NavMeshSource& source);
    // Loads bytes written by Baked(). Bytes that are not a mesh give an empty mesh (logged).
    static std::shared_ptr<NavMesh> FromBaked(const std::vector<uint8_t>& bytes);
    // Hash of everything in the source that shapes the mesh.
    static uint64_t SourceHash(const NavMeshSource& source);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    bool Valid() const;
    int PolygonCount() const;
    const NavAgentShape& AgentShape() const;
    uint64_t Hash() const;  // SourceHash of the source it was built from
    std::vector<uint8_t> Baked() const;

    // The closest point on the mesh at most maxDistance away from point (horizontally; the
    // vertical search reaches one agent height), or nothing.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    // Shortest path between the mesh points closest to from and to. Empty when either is
    // further than snapDistance from the mesh.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to, float snapDistance = 2.0f) const;
    // The same into an existing path, whose storage is reused: per-frame callers allocate nothing.
    void FindPath(const glm::vec3& from, const glm::vec3& to, NavPath& path, float snapDistance = 2.0f) const;

private:
    struct Impl;
    friend struct detail::NavMeshAccess;
    NavMesh();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
