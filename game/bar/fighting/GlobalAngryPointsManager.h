#pragma once
// Where angry customers go: the points a lone angry customer runs between (the children of
// _angryPointsParent; at least two are needed) and the point where the bodyguard drops the
// customers it carries out.

#include "engine/core/TransformRef.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class GlobalAngryPointsManager : public Singleton<GlobalAngryPointsManager> {
public:
    engine::Transform* AngryCustomersTakePoint() const { return _angryCustomersTakePoint.Get(); }
    // A uniformly chosen point other than `ignore`. With a single point that point is given
    // (there is no other); with none, nullptr (logged).
    engine::Transform* GetRandomPoint(const engine::Transform* ignore) const;
    size_t PointCount() const;

    void Configure(engine::Transform* takePoint, engine::Transform* pointsParent);

private:
    friend struct GlobalAngryPointsManagerFields;
    engine::TransformRef _angryCustomersTakePoint;
    engine::TransformRef _angryPointsParent;
};

}  // namespace barkeep
