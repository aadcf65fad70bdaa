#pragma once
// Engine-internal access to the Detour objects behind a NavMesh, for the crowd. Only .cpp
// files of engine/nav include this; it names the Detour types without including them.

#include <cstdint>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::nav {
class NavMesh;
struct NavMeshSource;
}

namespace engine::nav::detail {

struct NavMeshAccess {
    static dtNavMesh* Mesh(const NavMesh& mesh);
    static dtNavMeshQuery* Query(const NavMesh& mesh);
};

// Runs the voxel build and returns Detour tile data (empty on failure, with `error` set).
std::vector<uint8_t> BakeTile(const NavMeshSource& source, std::string& error, int& polygonCount);

}  // namespace engine::nav::detail
