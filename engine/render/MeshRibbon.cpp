/*
 * Turns a polyline into a flat strip with two vertices per distinct point and two triangles per
 * step. A first walk measures the total length, and a second, over the same points, places the
 * vertices and divides the distance covered by that total to get v. NextDistinct drives both
 * walks, so they skip the same points.
 */
#include "engine/render/MeshRibbon.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

constexpr float kMinStep = 1e-3f;
constexpr size_t kNone = static_cast<size_t>(-1);

// The first point after `i` at least kMinStep away from point i, or kNone.
size_t NextDistinct(std::span<const glm::vec3> points, size_t i) {
    // Distance is taken from the last kept point, not from the neighbour in the list, so a run of
    // tiny steps still adds up: at 0, 0.6 and 1.2 mm the third point is kept.
    for (size_t j = i + 1; j < points.size(); ++j)
        if (glm::length(points[j] - points[i]) >= kMinStep) return j;
    return kNone;
}

// The horizontal right-hand side of a direction (the world is x right, y up, z forward).
glm::vec3 RightOf(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d(to.x - from.x, 0.0f, to.z - from.z);
    const float length = glm::length(d);
    if (length < 1e-6f) return {1.0f, 0.0f, 0.0f};  // a vertical step: any side will do
    d /= length;
    return {d.z, 0.0f, -d.x};
}

}  // namespace

float BuildGroundRibbon(std::span<const glm::vec3> points, float width, std::vector<MeshVertex>& vertices,
                        std::vector<uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    // Written as a negation so that a NaN width is turned away too.
    if (!(width > 0.0f) || points.empty()) return 0.0f;
    float total = 0.0f;
    size_t count = 1;
    for (size_t i = 0, j = NextDistinct(points, 0); j != kNone; i = j, j = NextDistinct(points, j)) {
        total += glm::length(points[j] - points[i]);
        ++count;
    }
    // From here on there are at least two distinct points, so total is above zero for the division
    // and the first point has a valid next.
    if (count < 2) return 0.0f;

    const float half = width * 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    size_t previous = kNone;
    float along = 0.0f;
    for (size_t i = 0; i != kNone;) {
        const size_t next = NextDistinct(points, i);
        const glm::vec3& p = points[i];
        glm::vec3 side;
        float stretch = 1.0f;
        if (previous == kNone) {
            side = RightOf(p, points[next]);
        } else if (next == kNone) {
            side = RightOf(points[previous], p);
        } else {
            const glm::vec3 in = RightOf(points[previous], p);
            const glm::vec3 out = RightOf(p, points[next]);
            const glm::vec3 sum = in + out;
            // On a full U-turn the two sides cancel out and normalising their sum would divide by
            // almost nothing, so the incoming side is used.
            side = glm::length(sum) < 1e-4f ? in : glm::normalize(sum);
            // The dot product is the cosine of half the turn: a 90 degree turn gives 0.707 and a
            // stretch of 1.41, which keeps the ribbon's width along both legs. The cap takes hold
            // beyond 120 degrees.
            stretch = 1.0f / std::max(glm::dot(side, in), 0.5f);  // the mitre, at most twice as wide
        }
        if (previous != kNone) along += glm::length(p - points[previous]);
        const float v = along / total;
        const glm::vec3 offset = side * (half * stretch);
        vertices.push_back({p - offset, up, {0.0f, v}});
        vertices.push_back({p + offset, up, {1.0f, v}});
        if (previous != kNone) {
            // The pair just added and the pair before it. At the second point these are l0 = 0, r0
            // = 1, l1 = 2 and r1 = 3.
            const auto l1 = static_cast<uint32_t>(vertices.size() - 2);
            const uint32_t r1 = l1 + 1, l0 = l1 - 2, r0 = l1 - 1;
            // Counter-clockwise about +y.
            indices.insert(indices.end(), {l0, l1, r0, r0, l1, r1});
        }
        previous = i;
        i = next;
    }
    return total;
}

}  // namespace engine::render
