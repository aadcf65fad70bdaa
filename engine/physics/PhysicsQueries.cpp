// Scene queries of the physics world: sphere overlap, ray cast and the collide-and-slide move.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Stands for "no hit yet" in a sweep and is compared by equality afterwards.
constexpr float kInf = std::numeric_limits<float>::infinity();
// How far a sliding circle stays from what it slides along.
constexpr float kSkin = 0.001f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 3;
// Ray casts reach no further than this, so an endless ray still has a bounded search box.
constexpr float kMaxRayLength = 1.0e5f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Candidates come sorted by serial, so the buffer fills in registration order, and when it is too
// small the colliders registered first are the ones kept.
size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, std::span<Collider*> buffer,
                                   QueryTriggers triggers) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapSphere: centre and radius must be finite and the radius not negative");
        return 0;
    }
    if (buffer.empty()) return 0;
    SyncIfStale();
    Impl& m = *impl_;
    const glm::vec2 c{center.x, center.z};
    // This only narrows the search to bounding boxes; the height and footprint tests below decide.
    m.Query(c - glm::vec2(radius), c + glm::vec2(radius), m.candidates);
    size_t count = 0;
    for (uint32_t slot : m.candidates) {
        const ColliderEntry& e = m.entries[slot];
        if (e.serial == 0 || !mask.Contains(e.layer)) continue;
        if (triggers == QueryTriggers::Ignore && e.trigger) continue;
        // The sphere's cut through the prism's height range is a circle of radius r'.
        const float dy = std::max({0.0f, e.shape.yMin - center.y, center.y - e.shape.yMax});
        if (dy > radius) continue;
        // With radius 5 and a prism whose top is 3 below the centre, dy = 3 and the cut has radius
        // 4. The test above keeps the root's argument from going negative.
        const float cut = std::sqrt(radius * radius - dy * dy);
        if (!geometry::CircleOverlaps(e.shape, c, cut)) continue;
        Collider* collider = e.collider.Get();
        if (!collider) continue;
        buffer[count++] = collider;
        if (count == buffer.size()) break;
    }
    return count;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
    const float dirLength = glm::length(direction);
    // An infinite maxDistance is accepted, since kMaxRayLength caps it below; NaN is refused
    // because it would defeat the comparisons.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f || dirLength < 1e-12f) {
        Log::Error("Raycast: origin and direction must be finite, the direction not zero and the distance not negative");
        return std::nullopt;
    }
    SyncIfStale();
    const glm::vec3 d = direction / dirLength;
    float limit = std::min(maxDistance, kMaxRayLength);
    std::optional<RaycastHit> best;

    // From y = 10 straight down, t = -10 / -1 = 10. Lowering limit to that distance also shrinks
    // the search box, so colliders beyond the floor are not considered. A floor hit carries a null
    // collider.
    if (mask.Contains(settings_.FloorLayer()) && d.y != 0.0f) {
        const float t = -origin.y / d.y;
        if (t >= 0.0f && t <= limit) {
            best = RaycastHit{origin + d * t, t, nullptr};
            // Rounding in origin + d * t could leave the point slightly off the plane.
            best->point.y = 0.0f;
            limit = t;
        }
    }

    Impl& m = *impl_;
    // d2 is deliberately not normalised again: its parameter remains the distance along the 3D
    // ray, so footprint and height intervals can be intersected directly.
    const glm::vec2 o2{origin.x, origin.z}, d2{d.x, d.z};
    const glm::vec2 end = o2 + d2 * limit;
    m.Query(glm::min(o2, end), glm::max(o2, end), m.candidates);
    for (uint32_t slot : m.candidates) {
        const ColliderEntry& e = m.entries[slot];
        if (e.serial == 0 || !mask.Contains(e.layer)) continue;
        if (triggers == QueryTriggers::Ignore && e.trigger) continue;
        float t0, t1;
        if (!geometry::LineInterval(e.shape, o2, d2, t0, t1)) continue;
        // A nearly level ray would divide by almost zero, so its height is simply tested against
        // the prism's range.
        if (std::fabs(d.y) < 1e-9f) {
            if (origin.y < e.shape.yMin || origin.y > e.shape.yMax) continue;
        } else {
            float y0 = (e.shape.yMin - origin.y) / d.y, y1 = (e.shape.yMax - origin.y) / d.y;
            // From y = 5 with d.y = -0.5, a prism from 0 to 2 gives 10 and 6, which are swapped to
            // 6..10. The ray is inside the prism only where this range overlaps t0..t1.
            if (y0 > y1) std::swap(y0, y1);
            t0 = std::max(t0, y0);
            t1 = std::min(t1, y1);
        }
        // Behind the origin, containing it, missed, or further than what was hit already.
        if (t0 > t1 || t0 < 0.0f || t0 > limit || (best && t0 >= best->distance)) continue;
        Collider* collider = e.collider.Get();
        if (!collider) continue;
        best = RaycastHit{origin + d * t0, t0, collider};
    }
    return best;
}

glm::vec2 PhysicsWorld::SlideCircle(const Collider& self, glm::vec2 from, float radius, float yMin, float yMax,
                                    glm::vec2 motion, int layer) {
    if (!Finite(from) || !Finite(motion) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("SlideCircle: position, motion and radius must be finite", &self);
        return from;
    }
    SyncIfStale();
    Impl& m = *impl_;
    const ObjectId selfObject = self.GetObject().Id();
    const Handle<Collider> selfHandle(self);
    // The height comparisons are strict, so a prism that only touches the range does not block: a
    // circle whose yMin equals a box's yMax passes over it. Colliders on the moving object itself
    // are left out, as are triggers.
    auto blocks = [&](const ColliderEntry& e) {
        return e.serial != 0 && !e.trigger && e.object != selfObject && !(e.collider == selfHandle) &&
               settings_.LayersCollide(layer, e.layer) && e.shape.yMax > yMin && e.shape.yMin < yMax;
    };
    const glm::vec2 reach(radius + kSkin);

    glm::vec2 p = from;
    // Out of anything the circle starts inside (a wall moved onto it, or a teleport).
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        m.Query(p - reach, p + reach, m.candidates);
        bool moved = false;
        for (uint32_t slot : m.candidates) {
            const ColliderEntry& e = m.entries[slot];
            glm::vec2 n;
            float depth;
            if (!blocks(e) || !geometry::Penetration(e.shape, p, radius, n, depth)) continue;
            // p changes at once, so later candidates are tested from the corrected position.
            // Because a push can lead into another collider, the outer loop queries again until
            // nothing moves or its rounds run out.
            p += n * (depth + kSkin);
            moved = true;
        }
        if (!moved) break;
    }

    glm::vec2 remaining = motion;
    // Each round ends at one contact, so a corner takes several. Motion left after the last round
    // is dropped, which bounds the work in tight places.
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-7f) break;
        // The box covers both ends of this leg, widened by radius and skin, so nothing along the
        // path is left out.
        m.Query(glm::min(p, p + remaining) - reach, glm::max(p, p + remaining) + reach, m.candidates);
        geometry::SweepHit first;
        first.t = kInf;
        for (uint32_t slot : m.candidates) {
            const ColliderEntry& e = m.entries[slot];
            geometry::SweepHit hit;
            if (!blocks(e) || !geometry::SweepCircle(e.shape, p, radius, remaining, hit)) continue;
            // The strict comparison settles equal contact times in favour of the collider
            // registered first, which keeps the result repeatable.
            if (hit.t < first.t) first = hit;
        }
        if (first.t == kInf) {
            p += remaining;
            break;
        }
        // Up to the contact, a skin's width off the surface, then slide along it.
        p += remaining * first.t + first.normal * kSkin;
        // Removes the part of the unused motion that points into the surface. For remaining (1,
        // 1), t = 0.25 and normal (-1, 0), rest is (0.75, 0.75), its dot product with the normal
        // is -0.75, and (0, 0.75) is left to slide.
        glm::vec2 rest = remaining * (1.0f - first.t);
        rest -= first.normal * glm::dot(rest, first.normal);
        remaining = rest;
    }
    return p;
}

}  // namespace engine
