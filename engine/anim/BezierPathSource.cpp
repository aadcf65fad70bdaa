// Building paths from content control points, and the record's registration.

#include "engine/anim/BezierPathSource.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine {

// FromControlPoints reports through the string, where empty means no problem. A problem is only
// logged: whatever path came back is still returned, so the caller gets a BezierPath either way
// and no failure signal.
BezierPath BezierPathSource::Build(const Object* context) const {
    std::string problem;
    BezierPath path = BezierPath::FromControlPoints(controlPoints, spacing, &problem);
    if (!problem.empty()) Log::Error("bezier path: " + problem, context);
    return path;
}

BARKEEP_REGISTER_RECORD(BezierPathSource) {
    c.Field("controlPoints", &BezierPathSource::controlPoints);
    c.Field("spacing", &BezierPathSource::spacing, BezierPath::kDefaultSpacing);
}

}  // namespace engine
