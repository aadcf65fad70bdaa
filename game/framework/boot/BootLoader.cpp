/*
 * Leaves the boot scene as soon as the component starts, by asking the scene manager of its own
 * world for an asynchronous load; without a manager it logs an error and requests nothing.
 */
#include "game/framework/boot/BootLoader.h"

#include "engine/scene/SceneManager.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void BootLoader::OnStart() {
    engine::SceneManager* scenes = engine::SceneManager::Of(GetWorld());
    if (!scenes) {
        VaskelLogger::LogError("BootLoader: the world has no scene manager; the first game scene is not loaded", this);
        return;
    }
    VaskelLogger::LogMessage("loading the first game scene", this);
    scenes->LoadSceneAsync(FIRST_GAME_SCENE_INDEX);
}

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<BootLoader, engine::Component>("BootLoader"), true);
}  // namespace

}  // namespace barkeep
