/*
 * Attaches the tween, physics and UI systems to a world; GameSession calls it before loading any
 * content.
 */
#include "EngineSystems.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiRuntime.h"

namespace app {

void InstallEngineSystems(engine::World& world) {
    engine::tween::TweenSystem::Install(world);
    engine::PhysicsWorld::Of(world);
    engine::ui::UiRuntime::Install(world);
}

}  // namespace app
