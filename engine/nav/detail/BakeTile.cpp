// Voxel build of a single navigation tile: rasterise the floor, cut the obstacle footprints
// out, shrink by the agent radius, then trace regions into polygons for Detour.

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/detail/NavMeshAccess.h"

namespace engine::nav::detail {
namespace {

// Largest grid side we accept; 4000 cells is 400 m at the default cell size.
constexpr int kMaxGridSide = 4000;

// Keeps the first error Recast logs during a bake and drops later ones, so the message BakeTile
// returns names the earliest problem rather than a follow-up.
class BuildContext final : public rcContext {
public:
    // Passing true switches logging on in rcContext; with it off, doLog would not be called and a
    // failure would name only the step.
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// These deleters let unique_ptr own Recast objects. Each must match its rcAlloc function, because
// the objects come from Recast's allocator and plain delete would be wrong. They also cover every
// early return in BakeTile.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Collects floor triangles; returns false with `error` set when the input is unusable.
bool GatherFloor(const NavMeshSource& source, std::vector<float>& verts, std::vector<int>& tris,
                 std::vector<unsigned char>& areas, std::string& error) {
    // Slopes are compared as cosines to avoid an acos per triangle. A limit of 45 degrees gives
    // about 0.707; a face tilted 60 degrees has a normal with |y| / length = 0.5, which is lower,
    // so it is not walkable.
    const float cosSlope = std::cos(glm::radians(std::clamp(source.agent.maxSlopeDegrees, 0.0f, 90.0f)));
    auto addVertex = [&](const glm::vec3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3 - 1);
    };
    // Wound so that the face normal points up, as Recast expects.
    for (const NavFloorRect& r : source.floorRects) {
        // The comparisons are negated so that NaN corners fail too. A bad rectangle is only
        // skipped, while bad triangle data further down fails the whole bake.
        if (!(r.max.x > r.min.x && r.max.y > r.min.y) || !std::isfinite(r.y)) {
            Log::Error("Navigation mesh: a floor rectangle has no area or a bad height; it is skipped");
            continue;
        }
        // The rectangle is 2D: its x and y are world x and z, and the height is r.y. The order a,
        // b, c makes the cross product (b - a) x (c - a) point along +y.
        int a = addVertex({r.min.x, r.y, r.min.y});
        int b = addVertex({r.min.x, r.y, r.max.y});
        int c = addVertex({r.max.x, r.y, r.max.y});
        int d = addVertex({r.max.x, r.y, r.min.y});
        tris.insert(tris.end(), {a, b, c, a, c, d});
        areas.insert(areas.end(), {RC_WALKABLE_AREA, RC_WALKABLE_AREA});
    }
    if (source.triangles.size() % 3 != 0) {
        error = "the triangle index list is not a multiple of three";
        return false;
    }
    // Indices in the source count from its own vertex list, but the rectangle corners are already
    // stored ahead of it. After two accepted rectangles base is 8, so source index 3 becomes 11.
    // It is taken from the stored count because skipped rectangles add no corners.
    const int base = static_cast<int>(verts.size() / 3);
    for (const glm::vec3& v : source.vertices) {
        if (!Finite(v)) {
            error = "a floor vertex is not a finite number";
            return false;
        }
        addVertex(v);
    }
    for (size_t i = 0; i < source.triangles.size(); i += 3) {
        int idx[3];
        for (int k = 0; k < 3; ++k) {
            int t = source.triangles[i + k];
            // The range check must precede the cross product, which reads source.vertices through
            // these indices. The negative test comes first because the cast would turn -1 into a
            // huge number.
            if (t < 0 || static_cast<size_t>(t) >= source.vertices.size()) {
                error = "a triangle index is out of range";
                return false;
            }
            idx[k] = t;
        }
        glm::vec3 n = glm::cross(source.vertices[idx[1]] - source.vertices[idx[0]],
                                 source.vertices[idx[2]] - source.vertices[idx[0]]);
        // Twice the triangle's area. A degenerate triangle has length 0 and is marked unwalkable
        // before the division below can run. Unwalkable triangles are still added, so steep faces
        // remain solid geometry that can limit the headroom over a floor.
        float len = glm::length(n);
        // Either winding counts: a floor is walkable when it is flat enough, facing up or down.
        bool walkable = len > 0.0f && std::abs(n.y) / len >= cosSlope;
        if (n.y < 0.0f) std::swap(idx[1], idx[2]);
        tris.insert(tris.end(), {base + idx[0], base + idx[1], base + idx[2]});
        areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    if (tris.empty()) {
        error = "there is no floor";
        return false;
    }
    return true;
}

bool CheckSettings(const NavMeshSource& s, std::string& error) {
    const NavAgentShape& a = s.agent;
    // Written as !(x > 0) rather than x <= 0 so that NaN is refused as well. BakeTile divides by
    // both sizes, so this has to run before any grid arithmetic.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !std::isfinite(s.cellSize) || !std::isfinite(s.cellHeight)) {
        error = "cell size and cell height must be positive";
        return false;
    }
    // A radius or climb of 0 is allowed: the floor is then not shrunk, or no step is climbed. The
    // height must be above 0.
    if (!(a.radius >= 0.0f) || !(a.height > 0.0f) || !(a.maxClimb >= 0.0f) || !std::isfinite(a.radius) ||
        !std::isfinite(a.height) || !std::isfinite(a.maxClimb)) {
        error = "the agent needs a radius >= 0, a height > 0 and a climb >= 0";
        return false;
    }
    return true;
}

void CarveObstacles(rcContext& ctx, const NavMeshSource& source, rcCompactHeightfield& chf) {
    for (const NavObstacle& o : source.obstacles) {
        // A size of 0 is accepted; only negative or non-finite values are refused. A refused
        // obstacle leaves its floor walkable, and the bake goes on.
        if (!Finite(o.center) || !Finite(o.size) || o.size.x < 0 || o.size.y < 0 || o.size.z < 0 ||
            !std::isfinite(o.yawDegrees)) {
            Log::Error("Navigation mesh: an obstacle has a bad position or size; it is skipped");
            continue;
        }
        // Only yaw is applied, so the footprint remains a convex rectangle, which
        // rcMarkConvexPolyArea requires. The blocked height range comes from hmin and hmax, not
        // from the corners.
        glm::quat yaw = Rotation::FromEuler({0.0f, o.yawDegrees, 0.0f});
        const glm::vec3 h = o.size * 0.5f;
        const glm::vec3 local[4] = {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}};
        float verts[12];
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p = o.center + yaw * local[i];
            verts[i * 3 + 0] = p.x;
            verts[i * 3 + 1] = p.y;
            verts[i * 3 + 2] = p.z;
        }
        // Blocks every floor where a standing agent would reach into the box.
        float hmin = std::max(o.center.y - h.y - source.agent.height, chf.bmin[1]);
        // Example: a box centred at y = 1 with height 2 and an agent 2 tall blocks floors from -2
        // to 2. A floor at 0 is cut, while floors at -3 or 5 stay walkable. Because hmin is
        // clamped to the grid's bottom, a box wholly below the grid gives hmax < hmin and is
        // passed over.
        float hmax = o.center.y + h.y;
        if (hmax < hmin) continue;
        rcMarkConvexPolyArea(&ctx, verts, 4, hmin, hmax, RC_NULL_AREA, chf);
    }
}

}  // namespace

// On failure the result is empty, `error` is set and polygonCount is 0; the count is filled in
// only after the tile data has been written.
std::vector<uint8_t> BakeTile(const NavMeshSource& source, std::string& error, int& polygonCount) {
    polygonCount = 0;
    if (!CheckSettings(source, error)) return {};
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    if (!GatherFloor(source, verts, tris, areas, error)) return {};

    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    float bmin[3], bmax[3];
    // One flat rectangle has bounds of zero height, so the two adjustments below give the grid its
    // vertical extent. With ch = 0.25 and the floor at 0, the bottom moves to -0.4975; the floor
    // lies 1.99 cells up, is rounded to 2, and comes out at 0.0025.
    rcCalcBounds(verts.data(), nverts, bmin, bmax);
    const float cs = source.cellSize;
    const float ch = source.cellHeight;
    const NavAgentShape& agent = source.agent;
    // Recast rounds surfaces up to the next cell; starting the grid just under a whole number of
    // cells below the lowest floor keeps that floor at its true height.
    bmin[1] -= 1.99f * ch;
    bmax[1] += agent.height + 1.0f;

    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);
    // Checked before the heightfield is allocated, since its memory grows with width times height.
    // Only the x and z extents count here.
    if (width > kMaxGridSide || height > kMaxGridSide || width <= 0 || height <= 0) {
        error = "the floor is too large for the cell size (" + std::to_string(width) + " x " +
                std::to_string(height) + " cells)";
        return {};
    }
    // Each rounding goes to the cautious side: height and radius up, climb down. With ch = 0.25, a
    // height of 1.8 becomes 8 cells and a climb of 0.6 becomes 2; with cs = 0.3, a radius of 0.5
    // becomes 2 cells.
    const int walkableHeight = static_cast<int>(std::ceil(agent.height / ch));
    const int walkableClimb = static_cast<int>(std::floor(agent.maxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(agent.radius / cs));

    BuildContext ctx;
    auto fail = [&](const char* step) {
        error = std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
        return std::vector<uint8_t>{};
    };

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch))
        return fail("could not make the heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, walkableClimb))
        return fail("could not rasterise the floor");
    // The order matters: this filter can make low spans walkable again, so the ledge and headroom
    // filters must follow it to have the final say.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf))
        return fail("could not compact the heightfield");
    // The compact heightfield holds its own copy of the spans, so the larger structure can be
    // released before the remaining steps allocate more.
    solid.reset();
    // Obstacles first, so that the erosion below keeps agents a radius away from them too.
    CarveObstacles(ctx, source, *chf);
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return fail("could not shrink the floor");
    // rcBuildRegions grows its regions from this distance field, so the field must be built after
    // the last change to the walkable areas.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    // Both limits count cells, so their real size changes with cs. At cs = 0.25, isolated regions
    // under 64 cells (4 square metres) are dropped, and regions under 400 cells are merged into
    // neighbours where possible.
    const int minRegionArea = 8 * 8;
    const int mergeRegionArea = 20 * 20;
    if (!rcBuildRegions(&ctx, *chf, 0, minRegionArea, mergeRegionArea)) return fail("could not build regions");

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    // Converts 12 world units to cells: cs = 0.25 gives 48. Longer border edges are split.
    const int maxEdgeLen = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeLen, *contours))
        return fail("could not trace contours");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *pmesh))
        return fail("could not build polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cs * 6.0f, ch, *dmesh))
        return fail("could not build the height detail");
    if (pmesh->npolys == 0) {
        error = "nothing is walkable (floors too small for the agent, or covered by obstacles)";
        return {};
    }
    // Polygons store vertex indices as 16-bit values, and 0xffff marks an unused corner, so it
    // cannot also be a vertex number.
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices for one tile";
        return {};
    }
    // Detour's default query filter passes only polygons that share a flag bit with it, so a
    // polygon left at 0 would be ignored by path queries.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // Zero-initialised, so fields not set below, such as the off-mesh connections and the tile
    // coordinates, stay 0. The agent sizes go in as world units, not as the cell counts used
    // above.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not write the tile";
        return {};
    }
    // Detour allocated the buffer, so it is copied into the vector and given back with dtFree.
    std::vector<uint8_t> out(data, data + dataSize);
    dtFree(data);
    polygonCount = pmesh->npolys;
    return out;
}

}  // namespace engine::nav::detail
