#pragma once
// A vertex path: a polyline with distances measured along it, built from cubic bezier segments
// or straight from vertices. Movers query it by distance travelled; distances outside
// [0, Length()] are clamped at the path's ends.
//
// Control points are laid out anchor, control, control, anchor, control, control, anchor, ...
// (3n + 1 points for n segments). Each segment is flattened so consecutive vertices lie about
// `spacing` apart along the curve.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class BezierPath {
public:
    // An empty path: length 0, every point query gives the origin.
    BezierPath() = default;

    static constexpr float kDefaultSpacing = 0.1f;

    // Flattens the complete segments of `controlPoints`. Points that do not complete a segment
    // are ignored, a spacing that is not a positive number falls back to kDefaultSpacing; both
    // are described in `problem` when given (left empty when all is well).
    static BezierPath FromControlPoints(const std::vector<glm::vec3>& controlPoints, float spacing = kDefaultSpacing,
                                        std::string* problem = nullptr);
    // A polyline through `vertices`; consecutive duplicates are merged.
    static BezierPath FromVertices(const std::vector<glm::vec3>& vertices);

    bool Empty() const { return vertices_.empty(); }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    // Distance along the path of each vertex (first 0, last Length()).
    const std::vector<float>& VertexDistances() const { return cumulative_; }

    // The point `distance` along the path, clamped at both ends (NaN counts as 0).
    glm::vec3 PointAtDistance(float distance) const;
    // The unit direction of travel at `distance`, clamped like PointAtDistance. At a vertex the
    // segment ahead is used (the last segment at the end). A path without extent gives +z.
    glm::vec3 DirectionAtDistance(float distance) const;
    // Distance along the path of the point closest to `position` (the first one on ties).
    float ClosestDistanceTo(const glm::vec3& position) const;
    glm::vec3 ClosestPointTo(const glm::vec3& position) const;

private:
    void Append(const glm::vec3& vertex);
    // Index i of the segment [i, i + 1] holding `distance` (already clamped); needs 2+ vertices.
    size_t SegmentAt(float distance) const;

    std::vector<glm::vec3> vertices_;
    std::vector<float> cumulative_;
};

}  // namespace engine
