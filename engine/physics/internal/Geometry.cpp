/*
 * Answers overlap, line, penetration and sweep questions about one footprint at a time, with no
 * state kept between calls. Circles are solved directly; boxes are handled in their own frame,
 * where they are axis-aligned, and normals are turned back to world axes. SweepCircle first lets
 * Penetration settle a start in overlap, then treats the moving circle as a point moving against
 * the footprint grown by its radius. Output parameters are meaningful only when a function returns
 * true.
 */
#include "engine/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

bool ColliderShape::IsFinite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(radius) &&
           std::isfinite(halfExtents.x) && std::isfinite(halfExtents.y) && std::isfinite(angle) &&
           std::isfinite(yMin) && std::isfinite(yMax);
}

namespace geometry {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The circle tests compare this with a squared length (a direction shorter than 1e-6), the slab
// tests with a single component; both do so before dividing.
constexpr float kParallel = 1e-12f;

struct Frame {
    glm::vec2 ax, ay;  // the box's axes in world (x, z)
};

// The axes are perpendicular unit vectors, so dot products give local coordinates, a weighted sum
// of the axes converts back, and lengths and t are the same in both frames.
Frame FrameOf(const ColliderShape& s) {
    const float c = std::cos(s.angle), sn = std::sin(s.angle);
    return {{c, sn}, {-sn, c}};
}
glm::vec2 ToLocal(const Frame& f, glm::vec2 v) { return {glm::dot(v, f.ax), glm::dot(v, f.ay)}; }
glm::vec2 ToWorld(const Frame& f, glm::vec2 v) { return f.ax * v.x + f.ay * v.y; }

// Smallest root t in [0, 1] of |p + t d - q| = R, for p outside the circle.
bool RayCircle(glm::vec2 p, glm::vec2 d, glm::vec2 q, float radius, float& t) {
    const glm::vec2 m = p - q;
    const float a = glm::dot(d, d);
    if (a < kParallel) return false;
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - radius * radius;
    if (b > 0.0f) return false;  // moving away
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    // Rounding can put a start that touches the circle slightly inside it, which makes c and then
    // t negative; contact then counts as immediate.
    if (t < 0.0f) t = 0.0f;
    return t <= 1.0f;
}

// Entry of the ray p + t d (t in [0, 1]) into the box [-h, h], local frame; reports the face.
bool RaySlab(glm::vec2 p, glm::vec2 d, glm::vec2 h, float& tEnter, glm::vec2& normal) {
    float t0 = -kInf, t1 = kInf;
    glm::vec2 n0{0.0f};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (p[i] < -h[i] || p[i] > h[i]) return false;
            continue;
        }
        float a = (-h[i] - p[i]) / d[i], b = (h[i] - p[i]) / d[i];
        glm::vec2 n{0.0f};
        n[i] = d[i] > 0.0f ? -1.0f : 1.0f;
        if (a > b) std::swap(a, b);
        // The later of the two axis entries is the real one and names the face. With p = (-3, 0),
        // d = (4, 0) and h = (1, 1), x spans 0.5 to 1, so entry is at 0.5 with normal (-1, 0).
        if (a > t0) {
            t0 = a;
            n0 = n;
        }
        t1 = std::min(t1, b);
    }
    if (t0 > t1 || t1 < 0.0f || t0 > 1.0f) return false;
    tEnter = std::max(t0, 0.0f);
    normal = n0;
    return true;
}

}  // namespace

bool CircleOverlaps(const ColliderShape& s, glm::vec2 c, float r) {
    if (s.kind == ColliderShape::Kind::Circle) {
        const glm::vec2 d = c - s.center;
        const float reach = r + s.radius;
        return glm::dot(d, d) <= reach * reach;
    }
    const Frame f = FrameOf(s);
    const glm::vec2 local = ToLocal(f, c - s.center);
    const glm::vec2 closest = glm::clamp(local, -s.halfExtents, s.halfExtents);
    const glm::vec2 d = local - closest;
    return glm::dot(d, d) <= r * r;
}

// The interval is for the infinite line and is not clipped, so t0 is negative when o is inside.
// For a circle of radius 1 at the origin, o = (-3, 0) and d = (2, 0) give 1 to 2.
bool LineInterval(const ColliderShape& s, glm::vec2 o, glm::vec2 d, float& t0, float& t1) {
    if (s.kind == ColliderShape::Kind::Circle) {
        const glm::vec2 m = o - s.center;
        const float a = glm::dot(d, d);
        const float c = glm::dot(m, m) - s.radius * s.radius;
        if (a < kParallel) {
            if (c > 0.0f) return false;
            t0 = -kInf;
            t1 = kInf;
            return true;
        }
        const float b = glm::dot(m, d);
        const float disc = b * b - a * c;
        if (disc < 0.0f) return false;
        const float root = std::sqrt(disc);
        t0 = (-b - root) / a;
        t1 = (-b + root) / a;
        return true;
    }
    const Frame f = FrameOf(s);
    const glm::vec2 p = ToLocal(f, o - s.center), dl = ToLocal(f, d);
    t0 = -kInf;
    t1 = kInf;
    for (int i = 0; i < 2; ++i) {
        const float h = s.halfExtents[i];
        if (std::fabs(dl[i]) < kParallel) {
            if (p[i] < -h || p[i] > h) return false;
            continue;
        }
        float a = (-h - p[i]) / dl[i], b = (h - p[i]) / dl[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 <= t1;
}

bool Penetration(const ColliderShape& s, glm::vec2 p, float r, glm::vec2& normal, float& depth) {
    if (s.kind == ColliderShape::Kind::Circle) {
        const glm::vec2 d = p - s.center;
        const float dist = glm::length(d);
        const float reach = r + s.radius;
        if (dist >= reach) return false;
        // Coinciding centres give no direction, so a fixed one avoids dividing by zero.
        normal = dist > 1e-6f ? d / dist : glm::vec2(1.0f, 0.0f);
        depth = reach - dist;
        return true;
    }
    const Frame f = FrameOf(s);
    const glm::vec2 local = ToLocal(f, p - s.center);
    const glm::vec2 h = s.halfExtents;
    const glm::vec2 closest = glm::clamp(local, -h, h);
    const glm::vec2 d = local - closest;
    const float dist = glm::length(d);
    if (dist > 1e-6f) {
        if (dist >= r) return false;
        normal = ToWorld(f, d / dist);
        depth = r - dist;
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    const float gapX = h.x - std::fabs(local.x), gapY = h.y - std::fabs(local.y);
    glm::vec2 n{0.0f};
    // The depth is the gap to the face plus the whole radius: local (1.5, 0) in half extents (2,
    // 1) with r = 0.5 leaves through +x by 1.
    if (gapX < gapY) {
        n.x = local.x >= 0.0f ? 1.0f : -1.0f;
        depth = gapX + r;
    } else {
        n.y = local.y >= 0.0f ? 1.0f : -1.0f;
        depth = gapY + r;
    }
    normal = ToWorld(f, n);
    return true;
}

bool SweepCircle(const ColliderShape& s, glm::vec2 p, float r, glm::vec2 d, SweepHit& hit) {
    glm::vec2 n;
    float depth;
    if (Penetration(s, p, r, n, depth)) {
        // The tolerance scales with the motion's length, so sliding along a surface is not stopped
        // by rounding.
        if (glm::dot(d, n) >= -1e-6f * glm::length(d)) return false;  // along or out of it
        hit = {0.0f, n};
        return true;
    }
    if (s.kind == ColliderShape::Kind::Circle) {
        float t;
        if (!RayCircle(p, d, s.center, s.radius + r, t)) return false;
        const glm::vec2 at = p + d * t - s.center;
        const float len = glm::length(at);
        hit = {t, len > 1e-6f ? at / len : -glm::normalize(d)};
        return true;
    }
    // Box: the centre's ray against the box grown by r (a rounded rectangle).
    const Frame f = FrameOf(s);
    const glm::vec2 lp = ToLocal(f, p - s.center), ld = ToLocal(f, d);
    const glm::vec2 h = s.halfExtents;
    float t;
    glm::vec2 faceNormal;
    if (!RaySlab(lp, ld, h + glm::vec2(r), t, faceNormal)) return false;
    const glm::vec2 q = lp + ld * t;
    // Here the point entered through a straight side of the grown outline, so the slab result is
    // exact.
    if (std::fabs(q.x) <= h.x || std::fabs(q.y) <= h.y) {
        hit = {t, ToWorld(f, faceNormal)};
        return true;
    }
    // Entered through a corner square: the rounded corner decides.
    const glm::vec2 corner{q.x > 0.0f ? h.x : -h.x, q.y > 0.0f ? h.y : -h.y};
    float tc;
    // Missing this circle means missing the box, since any way from the corner square to the box
    // crosses it. With h = (1, 1), r = 1, lp = (-3, 1.6) and ld = (4, 0), the slab gives 0.25, but
    // the corner (-1, 1) is reached at 0.3 with normal (-0.8, 0.6).
    if (!RayCircle(lp, ld, corner, r, tc)) return false;
    const glm::vec2 at = lp + ld * tc - corner;
    const float len = glm::length(at);
    hit = {tc, ToWorld(f, len > 1e-6f ? at / len : faceNormal)};
    return true;
}

}  // namespace geometry
}  // namespace engine
