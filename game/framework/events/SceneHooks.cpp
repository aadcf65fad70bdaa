/*
 * Holds three independent hooks that each act from a single lifecycle callback and share no state.
 */
#include "game/framework/events/SceneHooks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void DetachFromParentWhenCreated::OnCreate() { GetTransform().SetParent(nullptr, true); }

// Destroys the whole object, so the other components on it go too.
void DESTROY_ON_START::OnStart() { GetWorld().Destroy(GetObject()); }

// The flag only governs the automatic call; Batch is also registered as a method and can be
// invoked with the flag off.
void BatchObjects::OnStart() {
    if (_batchOnStart) Batch();
}

void BatchObjects::Batch() { VaskelLogger::LogMessage("Batched", this); }

// The empty bodies are deliberate: these two have no fields or methods to describe but still need
// registering by name.
BARKEEP_REGISTER_CLASS(DetachFromParentWhenCreated, engine::Component) {}
BARKEEP_REGISTER_CLASS(DESTROY_ON_START, engine::Component) {}

struct BatchObjectsFields {
    static void Describe(engine::ClassBuilder<BatchObjects>& c) {
        c.Field("_batchOnStart", &BatchObjects::_batchOnStart, false);
        c.Method("Batch", &BatchObjects::Batch);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BatchObjects, engine::Component>("BatchObjects", &BatchObjectsFields::Describe), true);
}  // namespace

}  // namespace barkeep
