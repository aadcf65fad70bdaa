#pragma once
// Bezier control points as content holds them (a registered record): a list of points laid out
// anchor, control, control, anchor, ... and the vertex spacing to flatten them with.
//
//   "_path": { "controlPoints": [[0,0,0], [1,0,0], [2,0,1], [3,0,1]], "spacing": 0.1 }

#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/BezierPath.h"

namespace engine {

class Object;

struct BezierPathSource {
    std::vector<glm::vec3> controlPoints;
    float spacing = BezierPath::kDefaultSpacing;

    // The flattened path; problems with the points are logged as errors with `context`.
    BezierPath Build(const Object* context = nullptr) const;
};

}  // namespace engine
