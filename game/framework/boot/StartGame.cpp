#include "game/framework/boot/StartGame.h"

#include "engine/scene/SceneManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/InternalSaveHandler.h"

namespace barkeep {

bool StartGame(engine::SceneManager& scenes) {
    InternalSaveHandler::SetDefaultDatabase(0);
    if (scenes.SceneCount() == 0) {
        VaskelLogger::LogError("StartGame: the build list is empty; there is no boot scene");
        return false;
    }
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
