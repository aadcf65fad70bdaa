#include "game/framework/pools/PooledObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void PooledObject::Spawn() { GetObject().SetActive(true); }

void PooledObject::Despawn() { GetObject().SetActive(false); }

void PooledObject::ReturnToPool() {
    if (auto pool = _pool.lock()) {
        pool->Release(*this);
        return;
    }
    engine::Log::Error("PooledObject: the pool of this instance is gone; the instance is destroyed", this);
    Destroy();
    GetWorld().Destroy(GetObject());
}

BARKEEP_REGISTER_CLASS(PooledObject, engine::Component) {}
BARKEEP_REGISTER_CLASS(AnimatedPooledObject, PooledObject) {}

}  // namespace barkeep
