#include "game/framework/levels/LevelManager.h"

#include "engine/core/Handle.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/scenes/SceneLoader.h"

namespace barkeep {

void LevelManager::OnCreate() {
    Singleton<LevelManager>::OnCreate();
    if (!IsRegisteredInstance()) return;
    ReadLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY);
    ReadLevelKey(LAST_UNLOCKED_LEVEL_KEY);
}

LevelManager* LevelManager::Registered(std::string_view operation) {
    LevelManager* manager = Instance();
    if (!manager) VaskelLogger::LogError("LevelManager." + std::string(operation) + ": no LevelManager is registered");
    return manager;
}

int LevelManager::ReadLevelKey(std::string_view key) const {
    int value = 0;
    if (SaveManager::TryDownload(key, value, _databaseId)) return value;
    WriteLevelKey(key, 1);
    return 1;
}

void LevelManager::WriteLevelKey(std::string_view key, int value) const { SaveManager::Upload(key, value, _databaseId); }

std::string LevelManager::SceneNameOf(int level) const {
    std::string name = _sceneNameFormat;
    const std::string number = std::to_string(level);
    for (size_t at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + number.size()))
        name.replace(at, 3, number);
    return name;
}

bool LevelManager::IsSceneValid(std::string_view sceneName) {
    const engine::SceneManager* scenes = engine::World::HasCurrent() ? engine::SceneManager::Current() : nullptr;
    return scenes && scenes->BuildIndexByName(sceneName) > 0;
}

void LevelManager::LoadPreviouslyPlayedLevel() {
    if (LevelManager* manager = Registered("LoadPreviouslyPlayedLevel"))
        LoadLevel(manager->ReadLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY));
}

void LevelManager::LoadLevel(int level) {
    LevelManager* manager = Registered("LoadLevel");
    if (!manager) return;
    const std::string sceneName = manager->SceneNameOf(level);
    if (!IsSceneValid(sceneName)) {
        VaskelLogger::LogError("Scene with name " + sceneName + " is not included in build settings", manager);
        return;
    }
    VaskelLogger::LogMessage("Loading level " + std::to_string(level) + " (scene " + sceneName + ")", manager);
    const engine::Handle<LevelManager> self(manager);
    SceneLoader::LoadSceneAsync(sceneName, [self, level] {
        SaveManager::SetDefaultDatabase(level);
        VaskelLogger::LogMessage("Level " + std::to_string(level) + ": database " + std::to_string(level) +
                                 " is the default now");
        if (LevelManager* live = self.Get()) {
            live->_activeLevel = level;
            live->WriteLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY, level);
        }
    });
}

int LevelManager::GetActiveLevel() {
    const LevelManager* manager = Registered("GetActiveLevel");
    return manager ? manager->_activeLevel : 0;
}

void LevelManager::SetActiveLevel(int level) {
    if (LevelManager* manager = Registered("SetActiveLevel")) {
        manager->_activeLevel = level;
        manager->WriteLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY, level);
    }
}

int LevelManager::GetPreviouslyPlayedLevel() {
    const LevelManager* manager = Registered("PreviouslyPlayedLevel");
    return manager ? manager->ReadLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY) : 0;
}

void LevelManager::SetPreviouslyPlayedLevel(int level) {
    if (const LevelManager* manager = Registered("PreviouslyPlayedLevel"))
        manager->WriteLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY, level);
}

int LevelManager::GetLastLevel() {
    const LevelManager* manager = Registered("GetLastLevel");
    return manager ? manager->ReadLevelKey(LAST_UNLOCKED_LEVEL_KEY) : 0;
}

void LevelManager::SetLastLevel(int level) {
    if (const LevelManager* manager = Registered("SetLastLevel")) manager->WriteLevelKey(LAST_UNLOCKED_LEVEL_KEY, level);
}

void LevelManager::LevelUp() {
    LevelManager* manager = Registered("LevelUp");
    if (!manager) return;
    manager->WriteLevelKey(LAST_UNLOCKED_LEVEL_KEY, manager->ReadLevelKey(LAST_UNLOCKED_LEVEL_KEY) + 1);
    manager->_levelChanged.Raise();
}

engine::Event<>* LevelManager::LevelChanged() {
    LevelManager* manager = Registered("LevelChanged");
    return manager ? &manager->_levelChanged : nullptr;
}

struct LevelManagerFields {
    static void Describe(engine::ClassBuilder<LevelManager>& c) {
        c.Field("_databaseId", &LevelManager::_databaseId, 0);
        c.Field("_sceneNameFormat", &LevelManager::_sceneNameFormat, std::string("S_Level_{0}"));
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LevelManager, engine::Component>("LevelManager", &LevelManagerFields::Describe), true);
}  // namespace

}  // namespace barkeep
