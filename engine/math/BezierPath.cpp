// Flattening cubic segments and distance queries over the resulting polyline.

#include "engine/math/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Keeps a degenerate input (huge coordinates, tiny spacing) from allocating without bound.
constexpr int kMaxDivisionsPerSegment = 4096;
// Vertices closer than this are merged, so no segment has a zero length.
constexpr float kMergeDistance = 1e-6f;

bool IsFinite(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Bernstein form: the four weights sum to 1, so t = 0 gives a, and t = 0.5 weighs the points 1/8,
// 3/8, 3/8, 1/8.
glm::vec3 Cubic(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

void AddProblem(std::string* problem, const std::string& text) {
    if (!problem) return;
    if (!problem->empty()) *problem += "; ";
    *problem += text;
}

}  // namespace

// Cuts each segment into equal steps of the curve parameter, not of length, so the vertex spacing
// is only approximate. Append does the merging and measures the distances.
BezierPath BezierPath::FromControlPoints(const std::vector<glm::vec3>& controlPoints, float spacing,
                                         std::string* problem) {
    if (problem) problem->clear();
    // Written as a negated comparison so that NaN is also caught here.
    if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
        AddProblem(problem, "vertex spacing " + std::to_string(spacing) + " is not a positive number; using " +
                                std::to_string(kDefaultSpacing));
        spacing = kDefaultSpacing;
    }
    BezierPath path;
    if (controlPoints.empty()) return path;
    // Too few points for a segment still leave a one-vertex path at the first anchor, with length
    // 0.
    if (controlPoints.size() < 4 && IsFinite(controlPoints[0])) path.Append(controlPoints[0]);
    // The empty case has returned, so the unsigned subtraction cannot wrap. Nine points give (9 -
    // 1) / 3 = 2 segments and 8 - 6 = 2 leftover points.
    const size_t segments = (controlPoints.size() - 1) / 3;
    const size_t leftover = controlPoints.size() - 1 - segments * 3;
    if (leftover != 0) {
        AddProblem(problem, std::to_string(controlPoints.size()) +
                                " control points do not make whole segments (3 per segment plus 1); the last " +
                                std::to_string(leftover) + " are ignored");
    }
    for (size_t s = 0; s < segments; ++s) {
        const glm::vec3& a = controlPoints[3 * s];
        const glm::vec3& b = controlPoints[3 * s + 1];
        const glm::vec3& c = controlPoints[3 * s + 2];
        const glm::vec3& d = controlPoints[3 * s + 3];
        if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c) || !IsFinite(d)) {
            AddProblem(problem, "segment " + std::to_string(s) + " has a point that is not a finite number; skipped");
            // The path is not split here: the next segment that is kept gets joined to the last
            // vertex by a straight line.
            continue;
        }
        // The curve's length lies between its chord and its control polygon; their mean is a
        // good estimate for choosing how finely to cut it.
        const float polygon = glm::distance(a, b) + glm::distance(b, c) + glm::distance(c, d);
        const float estimate = 0.5f * (polygon + glm::distance(a, d));
        // With a chord of 3, a control polygon of 5 and a spacing of 0.5, the estimate is 4 and
        // the segment gets 8 divisions.
        const float wanted = std::ceil(estimate / spacing);
        // Clamping comes before the cast because converting an out-of-range float to int is
        // undefined. The lower bound covers a segment whose points all coincide, where wanted is
        // 0.
        const int divisions =
            std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0f, float(kMaxDivisionsPerSegment))) : 1;
        path.Append(a);  // merged with the previous segment's end
        for (int i = 1; i <= divisions; ++i) {
            // The last step uses d itself, free of rounding, so the next segment's start matches
            // it and is merged.
            path.Append(i == divisions ? d : Cubic(a, b, c, d, static_cast<float>(i) / static_cast<float>(divisions)));
        }
    }
    return path;
}

BezierPath BezierPath::FromVertices(const std::vector<glm::vec3>& vertices) {
    BezierPath path;
    for (const glm::vec3& v : vertices)
        if (IsFinite(v)) path.Append(v);
    return path;
}

// The only place that grows the two arrays, which must stay the same length: cumulative_[i] is the
// distance to vertices_[i].
void BezierPath::Append(const glm::vec3& vertex) {
    if (vertices_.empty()) {
        vertices_.push_back(vertex);
        cumulative_.push_back(0.0f);
        return;
    }
    const float step = glm::distance(vertices_.back(), vertex);
    if (step <= kMergeDistance) return;
    vertices_.push_back(vertex);
    cumulative_.push_back(cumulative_.back() + step);
}

// With cumulative distances 0, 2, 5, a distance of 2 gives segment 1, the one ahead. A distance of
// 5 finds no later vertex, and the clamp brings it back to segment 1.
size_t BezierPath::SegmentAt(float distance) const {
    // First vertex strictly beyond `distance`; the segment ends there.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t end = static_cast<size_t>(it - cumulative_.begin());
    end = std::clamp<size_t>(end, 1, vertices_.size() - 1);
    return end - 1;
}

glm::vec3 BezierPath::PointAtDistance(float distance) const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    if (vertices_.size() == 1) return vertices_[0];
    const float d = distance > 0.0f ? std::min(distance, Length()) : 0.0f;  // NaN gives 0
    // Returns the end vertex exactly instead of an interpolated, possibly rounded one.
    if (d >= Length()) return vertices_.back();
    const size_t i = SegmentAt(d);
    const float span = cumulative_[i + 1] - cumulative_[i];
    const float t = std::clamp((d - cumulative_[i]) / span, 0.0f, 1.0f);
    return vertices_[i] + (vertices_[i + 1] - vertices_[i]) * t;
}

glm::vec3 BezierPath::DirectionAtDistance(float distance) const {
    if (vertices_.size() < 2) return glm::vec3(0.0f, 0.0f, 1.0f);
    const float d = distance > 0.0f ? std::min(distance, Length()) : 0.0f;
    const size_t i = SegmentAt(d);
    return glm::normalize(vertices_[i + 1] - vertices_[i]);
}

// Projects the position onto every segment and keeps the nearest result, so the cost grows with
// the vertex count.
float BezierPath::ClosestDistanceTo(const glm::vec3& position) const {
    if (vertices_.size() < 2) return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    float bestDistance = 0.0f;
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
        const glm::vec3 a = vertices_[i];
        const glm::vec3 ab = vertices_[i + 1] - a;
        // Clamping keeps the projection within the segment. For a at the origin, ab = (4, 0, 0)
        // and position (1, 3, 0), t is 4 / 16 = 0.25.
        const float t = std::clamp(glm::dot(position - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        const glm::vec3 offset = position - (a + ab * t);
        const float squared = glm::dot(offset, offset);
        if (squared < best) {
            best = squared;
            bestDistance = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
        }
    }
    return bestDistance;
}

// Converts the distance back to a point, so a single-vertex path gives that vertex.
glm::vec3 BezierPath::ClosestPointTo(const glm::vec3& position) const {
    return PointAtDistance(ClosestDistanceTo(position));
}

}  // namespace engine
