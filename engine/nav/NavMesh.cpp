/*
 * Builds a navigation mesh from source geometry or restores one from baked bytes, then answers
 * nearest-point and path queries through Detour. Build and FromBaked both fill the tile bytes and
 * call Load, which creates the Detour mesh and its query together. Both return an object even on
 * failure; Valid tells whether it can be used, and searches on an invalid one find nothing. The
 * tile bytes stay in memory so that Baked can write them out again behind a checked header.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/detail/NavMeshAccess.h"

namespace engine::nav {
namespace {

constexpr uint32_t kBakedMagic = 0x564e4b42;  // "BKNV"
// Raise this when the byte layout or the baking changes. FromBaked then rejects older data, and
// SourceHash changes too because it mixes the version in.
constexpr uint32_t kBakedVersion = 1;
constexpr int kQueryNodes = 4096;
// Limits both the polygons in a path and its corners, and sizes the stack arrays in FindPath.
constexpr int kMaxPathPolys = 512;

struct MeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// 64-bit FNV-1a, used to fingerprint the source and to check the tile bytes. Each byte is xored in
// before the multiply, so order matters.
class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's raw memory. Pass only types without padding, since padding bytes can
        // differ between equal values.
        Bytes(&v, sizeof(T));
    }
    uint64_t Get() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Little helpers for the baked byte layout.
template <class T>
void Put(std::vector<uint8_t>& out, const T& v) {
    // Appends the raw bytes in native byte order; memcpy is used because the position may not be
    // aligned for T.
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
}
template <class T>
bool Take(const std::vector<uint8_t>& in, size_t& at, T& v) {
    // Subtracting from the size avoids the overflow that at + sizeof(T) could have. On failure, at
    // and v stay unchanged.
    if (at > in.size() || in.size() - at < sizeof(T)) return false;
    std::memcpy(&v, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

}  // namespace

struct NavMesh::Impl {
    std::vector<uint8_t> tile;
    // Declared before query so that it is destroyed after it: the query keeps a pointer to the
    // mesh.
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    dtQueryFilter filter;
    NavAgentShape agent;
    uint64_t hash = 0;
    int polygons = 0;

    // Makes the Detour mesh from `tile`; false when Detour refuses the bytes.
    bool Load() {
        if (tile.size() < sizeof(dtMeshHeader)) return false;
        // Detour gets its own copy, because DT_TILE_FREE_DATA makes the mesh free it with dtFree.
        // It must therefore come from dtAlloc, not from the vector.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, tile.data(), tile.size());
        mesh.reset(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
            // A mesh that refused the tile does not own it.
            dtFree(data);
            mesh.reset();
            return false;
        }
        query.reset(dtAllocNavMeshQuery());
        // The mesh owns the copied bytes by now, so resetting it frees them. Dropping both objects
        // keeps the rule that Valid, which looks only at the mesh, also implies a usable query.
        if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
            query.reset();
            mesh.reset();
            return false;
        }
        return true;
    }
};

float NavPath::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

// Each list's length is hashed before its elements, so moving values from one list to the next
// changes the result. Reordering elements changes it as well.
uint64_t NavMesh::SourceHash(const NavMeshSource& s) {
    Fnv h;
    h.Value(kBakedVersion);
    h.Value(s.floorRects.size());
    for (const auto& r : s.floorRects) {
        h.Value(r.min);
        h.Value(r.max);
        h.Value(r.y);
    }
    h.Value(s.vertices.size());
    for (const auto& v : s.vertices) h.Value(v);
    h.Value(s.triangles.size());
    for (int t : s.triangles) h.Value(t);
    h.Value(s.obstacles.size());
    for (const auto& o : s.obstacles) {
        h.Value(o.center);
        h.Value(o.size);
        h.Value(o.yawDegrees);
    }
    h.Value(s.agent.radius);
    h.Value(s.agent.height);
    h.Value(s.agent.maxClimb);
    h.Value(s.agent.maxSlopeDegrees);
    h.Value(s.cellSize);
    h.Value(s.cellHeight);
    return h.Get();
}

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source) {
    std::shared_ptr<NavMesh> result(new NavMesh());
    Impl& impl = *result->impl_;
    impl.agent = source.agent;
    // Set before baking, so a failed build still reports its agent and source hash.
    impl.hash = SourceHash(source);
    std::string error;
    int polygons = 0;
    auto started = std::chrono::steady_clock::now();
    impl.tile = detail::BakeTile(source, error, polygons);
    if (impl.tile.empty()) {
        Log::Error("Navigation mesh not built: " + error);
        return result;
    }
    if (!impl.Load()) {
        Log::Error("Navigation mesh not built: Detour refused the baked tile");
        // Load has already dropped the Detour objects; this drops the bytes they came from.
        impl.tile.clear();
        return result;
    }
    impl.polygons = polygons;
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Message("Navigation mesh built: " + std::to_string(polygons) + " polygons in " +
                 std::to_string(static_cast<int>(ms)) + " ms");
    return result;
}

// Layout: magic, version, source hash, agent, polygon count, tile size, tile hash, tile bytes.
// FromBaked must read the same fields in the same order with the same types. An invalid mesh gives
// an empty vector.
std::vector<uint8_t> NavMesh::Baked() const {
    std::vector<uint8_t> out;
    if (!Valid()) return out;
    out.reserve(64 + impl_->tile.size());
    Fnv tileHash;
    tileHash.Bytes(impl_->tile.data(), impl_->tile.size());
    Put(out, kBakedMagic);
    Put(out, kBakedVersion);
    Put(out, impl_->hash);
    // Written as a raw struct, so a change to the members of NavAgentShape changes the format and
    // needs a new kBakedVersion.
    Put(out, impl_->agent);
    Put(out, static_cast<int32_t>(impl_->polygons));
    Put(out, static_cast<uint64_t>(impl_->tile.size()));
    Put(out, tileHash.Get());
    const size_t at = out.size();
    out.resize(at + impl_->tile.size());
    std::memcpy(out.data() + at, impl_->tile.data(), impl_->tile.size());
    return out;
}

std::shared_ptr<NavMesh> NavMesh::FromBaked(const std::vector<uint8_t>& bytes) {
    std::shared_ptr<NavMesh> result(new NavMesh());
    Impl& impl = *result->impl_;
    size_t at = 0;
    uint32_t magic = 0, version = 0;
    int32_t polygons = 0;
    uint64_t tileSize = 0, tileHash = 0;
    // The && chain stops at the first short read or mismatch, so no later field is read from a
    // wrong position. The tile size must equal the remaining bytes exactly, so truncated data and
    // trailing extras both fail.
    bool ok = Take(bytes, at, magic) && magic == kBakedMagic && Take(bytes, at, version) &&
              version == kBakedVersion && Take(bytes, at, impl.hash) && Take(bytes, at, impl.agent) &&
              Take(bytes, at, polygons) && Take(bytes, at, tileSize) && Take(bytes, at, tileHash) &&
              tileSize == bytes.size() - at;
    if (ok) {
        Fnv check;
        check.Bytes(bytes.data() + at, tileSize);
        ok = check.Get() == tileHash;
    }
    if (!ok) {
        Log::Error("Baked navigation mesh rejected: the bytes are not a navigation mesh of this version or are damaged");
        // The hash may already have been read, and a rejected mesh must not pass for one baked
        // from that source.
        impl.hash = 0;
        return result;
    }
    impl.tile.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    if (!impl.Load()) {
        Log::Error("Baked navigation mesh rejected: Detour refused the tile");
        impl.tile.clear();
        return result;
    }
    impl.polygons = polygons;
    return result;
}

bool NavMesh::Valid() const { return impl_->mesh != nullptr; }
int NavMesh::PolygonCount() const { return impl_->polygons; }
const NavAgentShape& NavMesh::AgentShape() const { return impl_->agent; }
uint64_t NavMesh::Hash() const { return impl_->hash; }

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    // The negated comparison also turns away a NaN distance.
    if (!Valid() || !(maxDistance >= 0.0f)) return std::nullopt;
    // The box reaches at least one agent height up and down, so a small maxDistance still finds
    // the floor beneath a raised point.
    const float extents[3] = {maxDistance, std::max(maxDistance, impl_->agent.height), maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &impl_->filter, &ref, nearest)) || !ref)
        return std::nullopt;
    glm::vec3 p{nearest[0], nearest[1], nearest[2]};
    float dx = p.x - point.x, dz = p.z - point.z;
    // Detour searches a box, and this trims it to a circle on the ground plane. With maxDistance
    // 1, an offset of 0.8 on both axes gives 1.28 and is refused. Height is not tested, and the
    // small tolerance absorbs rounding.
    if (dx * dx + dz * dz > maxDistance * maxDistance + 1e-6f) return std::nullopt;
    return p;
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, float snapDistance) const {
    NavPath path;
    FindPath(from, to, path, snapDistance);
    return path;
}

// Overwrites a path the caller can reuse between searches. Each early return leaves it empty and
// incomplete.
void NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, NavPath& path, float snapDistance) const {
    path.corners.clear();
    path.complete = false;
    if (!Valid()) return;
    // The query reuses its own node pool for each search, so searches on one NavMesh must not run
    // at the same time, even though the method is const.
    dtNavMeshQuery& q = *impl_->query;
    const float extents[3] = {snapDistance, std::max(snapDistance, impl_->agent.height), snapDistance};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q.findNearestPoly(&from.x, extents, &impl_->filter, &startRef, start);
    q.findNearestPoly(&to.x, extents, &impl_->filter, &endRef, end);
    if (!startRef || !endRef) return;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus status = q.findPath(startRef, endRef, start, end, &impl_->filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return;
    path.complete = polys[npolys - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT) &&
                    !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    // When the goal cannot be reached, Detour returns the way to the closest polygon it found. The
    // end point is moved onto that polygon so the corners stop there.
    if (polys[npolys - 1] != endRef) {
        float reachable[3];
        if (dtStatusSucceed(q.closestPointOnPoly(polys[npolys - 1], end, reachable, nullptr))) dtVcopy(end, reachable);
    }
    float straight[kMaxPathPolys * 3];
    int count = 0;
    // Pulls the polygon corridor tight into corner points, with the start and end included. The
    // null arguments skip the per-corner flags and polygon references.
    q.findStraightPath(start, end, polys, npolys, straight, nullptr, nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i) path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
}

namespace detail {
// Both accessors lend raw pointers that the NavMesh still owns. They are null while it is invalid
// and must not outlive it.
dtNavMesh* NavMeshAccess::Mesh(const NavMesh& mesh) { return mesh.impl_->mesh.get(); }
dtNavMeshQuery* NavMeshAccess::Query(const NavMesh& mesh) { return mesh.impl_->query.get(); }
}  // namespace detail

}  // namespace engine::nav
