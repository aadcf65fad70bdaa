/*
 * Sets the default save database and the remote configuration source first and loads scene 0 last,
 * so that both are in place before any component of the boot scene is created.
 */
#include "game/framework/boot/StartGame.h"

#include "engine/scene/SceneManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/remoteconfig/TarvoRemoteConfigProvider.h"
#include "game/framework/save/InternalSaveHandler.h"

namespace barkeep {

bool StartGame(engine::SceneManager& scenes) {
    InternalSaveHandler::SetDefaultDatabase(0);
    // Remote values come from the publisher SDK, which the boot scene starts.
    SetRemoteConfigProvider(std::make_shared<TarvoRemoteConfigProvider>());
    if (scenes.SceneCount() == 0) {
        VaskelLogger::LogError("StartGame: the build list is empty; there is no boot scene");
        return false;
    }
    // Subscribed before the load below, so that the boot scene can be logged as well. Each further
    // call with the same manager would add another subscription and repeat the log lines.
    scenes.SceneLoaded().Subscribe([](const std::string& name, int buildIndex) {
        VaskelLogger::LogMessage("Scene loaded: " + name + " (build index " + std::to_string(buildIndex) + ")");
    });
    if (!scenes.LoadSceneImmediate(0)) {
        VaskelLogger::LogError("StartGame: the boot scene " + scenes.NameAt(0) + " could not be loaded");
        return false;
    }
    return true;
}

}  // namespace barkeep
