/*
 * Climbs from its own transform to the topmost one and marks the object there, so the component
 * works at any depth of the hierarchy.
 */
#include "game/framework/boot/KeepAcrossSceneLoads.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void KeepAcrossSceneLoads::OnCreate() { GetWorld().MarkSurviving(GetTransform().Root().Owner()); }

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<KeepAcrossSceneLoads, engine::Component>("KeepAcrossSceneLoads"), true);
}  // namespace

}  // namespace barkeep
