/*
 * Hands out random points for angry customers to run to. The points are the children of
 * _angryPointsParent, read afresh at each call, so adding or removing a child changes the choice
 * without further set-up.
 */
#include "game/bar/fighting/GlobalAngryPointsManager.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

size_t GlobalAngryPointsManager::PointCount() const {
    const engine::Transform* parent = _angryPointsParent.Get();
    return parent ? parent->Children().size() : 0;
}

// Returns null, after logging, when there is no parent or it has no children, so callers must
// check. A null ignore excludes nothing.
engine::Transform* GlobalAngryPointsManager::GetRandomPoint(const engine::Transform* ignore) const {
    const engine::Transform* parent = _angryPointsParent.Get();
    const size_t count = parent ? parent->Children().size() : 0;
    if (count == 0) {
        engine::Log::Error("GlobalAngryPointsManager: no angry points to run to", this);
        return nullptr;
    }
    const auto& points = parent->Children();
    // A single point is returned even if it is the ignored one; the loop below would otherwise
    // never end.
    if (count == 1) return points[0];
    // Drawn again while it is the ignored one; with two or more points this ends.
    for (;;) {
        // The upper bound is exclusive, so 4 points give indices 0 to 3. Redrawing leaves the
        // other three equally likely.
        engine::Transform* point = points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)))];
        if (point != ignore) return point;
    }
}

void GlobalAngryPointsManager::Configure(engine::Transform* takePoint, engine::Transform* pointsParent) {
    _angryCustomersTakePoint = takePoint;
    _angryPointsParent = pointsParent;
}

struct GlobalAngryPointsManagerFields {
    static void Describe(engine::ClassBuilder<GlobalAngryPointsManager>& c) {
        c.Field("_angryCustomersTakePoint", &GlobalAngryPointsManager::_angryCustomersTakePoint);
        c.Field("_angryPointsParent", &GlobalAngryPointsManager::_angryPointsParent);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<GlobalAngryPointsManager, engine::Component>("GlobalAngryPointsManager",
                                                                    &GlobalAngryPointsManagerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
