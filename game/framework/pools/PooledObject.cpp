#include "game/framework/pools/PooledObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace barkeep {

void PooledObject::Spawn() { GetObject().SetActive(true); }

void PooledObject::Despawn() { GetObject().SetActive(false); }

// A released object that kept its tweens would go on travelling while free; taken again and
// placed elsewhere it would be dragged back along its old path, and its old user would be told
// it arrived. So a release stops everything the tween system moves on it (no completions run).
void PooledObject::KillTweens() {
    if (engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current())
        tweens->KillAllInHierarchy(GetObject());
}

void PooledObject::ReturnToPool() {
    if (auto pool = _pool.lock()) {
        pool->Release(*this);
        return;
    }
    engine::Log::Error("PooledObject: the pool of this instance is gone; the instance is destroyed", this);
    KillTweens();
    Destroy();
    GetWorld().Destroy(GetObject());
}

BARKEEP_REGISTER_CLASS(PooledObject, engine::Component) {}
BARKEEP_REGISTER_CLASS(AnimatedPooledObject, PooledObject) {}

}  // namespace barkeep
