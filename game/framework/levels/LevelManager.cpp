/*
 * Keeps track of the played and unlocked levels and moves the game from one level scene to
 * another. The static operations fetch the instance through Registered and do nothing more when
 * there is none. Saved values pass through ReadStoredLevel and WriteLevelKey, which name
 * `_databaseId` explicitly, so they do not depend on which database is the default. Loading runs
 * through Load, which checks the scene first and leaves the bookkeeping to a callback given to the
 * scene loader, so the active level is still the old one when LoadLevel has merely started a load.
 */
#include "game/framework/levels/LevelManager.h"

#include <limits>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/scenes/SceneLoader.h"

namespace barkeep {

void LevelManager::OnCreate() {
    // The base class goes first, because the registration is checked right after it. An instance
    // that is not the registered one leaves without touching the save.
    Singleton<LevelManager>::OnCreate();
    if (!IsRegisteredInstance()) return;
    // The results are dropped on purpose: the reads are made for their side effect of saving a
    // missing default.
    ReadLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY);
    ReadLevelKey(LAST_UNLOCKED_LEVEL_KEY);
}

LevelManager* LevelManager::Registered(std::string_view operation) {
    LevelManager* manager = Instance();
    if (!manager) VaskelLogger::LogError("LevelManager." + std::string(operation) + ": no LevelManager is registered");
    return manager;
}

// TryDownload fails both for a missing key and for an unreadable value, so Contains has to tell
// the two apart. Only the missing key is written; without a connection the key counts as missing.
std::optional<int> LevelManager::ReadStoredLevel(std::string_view key) const {
    int value = 0;
    if (SaveManager::TryDownload(key, value, _databaseId)) return value;
    // A stored value that is no level number (text, beyond the int range) is garbage, but it is
    // the player's: it stays in the save.
    const DbConnection* db = InternalSaveHandler::Connection(_databaseId);
    if (db && db->Contains(key)) {
        VaskelLogger::LogError("LevelManager: the saved \"" + std::string(key) +
                                   "\" is not a level number; level 1 is used and the saved value is kept",
                               this);
        return std::nullopt;
    }
    WriteLevelKey(key, 1);
    return 1;
}

int LevelManager::ReadLevelKey(std::string_view key) const { return ReadStoredLevel(key).value_or(1); }

void LevelManager::WriteLevelKey(std::string_view key, int value) const { SaveManager::Upload(key, value, _databaseId); }

std::string LevelManager::SceneNameOf(int level) const {
    std::string name = _sceneNameFormat;
    const std::string number = std::to_string(level);
    // The search resumes behind the inserted number, so replaced text is not scanned again. Every
    // "{0}" is replaced: level 7 turns "S_Level_{0}" into "S_Level_7".
    for (size_t at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + number.size()))
        name.replace(at, 3, number);
    return name;
}

bool LevelManager::IsSceneValid(std::string_view sceneName) {
    // HasCurrent is asked before Current, so without a world the answer is simply false.
    const engine::SceneManager* scenes = engine::World::HasCurrent() ? engine::SceneManager::Current() : nullptr;
    return scenes && scenes->BuildIndexByName(sceneName) > 0;
}

void LevelManager::LoadPreviouslyPlayedLevel() {
    LevelManager* manager = Registered("LoadPreviouslyPlayedLevel");
    if (!manager) return;
    // Uses the optional rather than ReadLevelKey, which would turn an unreadable value into 1 and
    // let Load save that 1 over it.
    const std::optional<int> stored = manager->ReadStoredLevel(PREVIOUSLY_PLAYED_LEVEL_KEY);
    if (!stored) {  // logged
        manager->Load(1, false);
        return;
    }
    const std::string sceneName = manager->SceneNameOf(*stored);
    if (IsSceneValid(sceneName)) {
        manager->Load(*stored, true);
        return;
    }
    // Staying in the first game scene would leave the player nowhere on every start. The saved
    // value is kept (a later build may have that level), so level 1 does not overwrite it.
    VaskelLogger::LogError("LevelManager: the saved \"previouslyPlayedLevel\" names level " + std::to_string(*stored) +
                               ", whose scene " + sceneName + " is not in the build; level 1 is loaded instead",
                           manager);
    // `false` is what keeps the saved value; the active level still becomes 1 once the scene has
    // loaded.
    manager->Load(1, false);
}

void LevelManager::LoadLevel(int level) {
    if (LevelManager* manager = Registered("LoadLevel")) manager->Load(level, true);
}

void LevelManager::Load(int level, bool rememberAsPlayed) {
    const std::string sceneName = SceneNameOf(level);
    if (!IsSceneValid(sceneName)) {
        VaskelLogger::LogError("Scene with name " + sceneName + " is not included in build settings", this);
        return;
    }
    VaskelLogger::LogMessage("Loading level " + std::to_string(level) + " (scene " + sceneName + ")", this);
    // The callback runs later, when this manager may already be gone, so it captures a handle
    // instead of `this`. The database switch does not need the manager and happens either way.
    const engine::Handle<LevelManager> self(this);
    SceneLoader::LoadSceneAsync(sceneName, [self, level, rememberAsPlayed] {
        SaveManager::SetDefaultDatabase(level);
        VaskelLogger::LogMessage("Level " + std::to_string(level) + ": database " + std::to_string(level) +
                                 " is the default now");
        if (LevelManager* live = self.Get()) {
            live->_activeLevel = level;
            if (rememberAsPlayed) live->WriteLevelKey(PREVIOUSLY_PLAYED_LEVEL_KEY, level);
        }
    });
}

int LevelManager::GetActiveLevel() {
    const LevelManager* manager = Registered("GetActiveLevel");
    return manager ? manager->_activeLevel : 0;
}

// Changes the bookkeeping only: no scene is loaded and the default database stays as it is.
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

// Stores the number as given, even one below the current value, and does not raise LevelChanged;
// only LevelUp does.
void LevelManager::SetLastLevel(int level) {
    if (const LevelManager* manager = Registered("SetLastLevel")) manager->WriteLevelKey(LAST_UNLOCKED_LEVEL_KEY, level);
}

void LevelManager::LevelUp() {
    LevelManager* manager = Registered("LevelUp");
    if (!manager) return;
    // A stored level at the int maximum stays there rather than wrapping to a negative level.
    const int last = manager->ReadLevelKey(LAST_UNLOCKED_LEVEL_KEY);
    manager->WriteLevelKey(LAST_UNLOCKED_LEVEL_KEY, last < std::numeric_limits<int>::max() ? last + 1 : last);
    // Raised after the write, so a listener that calls GetLastLevel reads the new level. It is
    // also raised at the int maximum, where the number has not changed.
    manager->_levelChanged.Raise();
}

// The event is a member of the manager, so the pointer must not be kept beyond the manager's life.
engine::Event<>* LevelManager::LevelChanged() {
    LevelManager* manager = Registered("LevelChanged");
    return manager ? &manager->_levelChanged : nullptr;
}

// A friend of the class, which lets it reach the private fields. The values given here repeat the
// initial values in the header; change both together.
struct LevelManagerFields {
    static void Describe(engine::ClassBuilder<LevelManager>& c) {
        c.Field("_databaseId", &LevelManager::_databaseId, 0);
        c.Field("_sceneNameFormat", &LevelManager::_sceneNameFormat, std::string("S_Level_{0}"));
    }
};

namespace {
// Initializing this constant performs the registration; the comma expression only supplies the
// value `true`.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LevelManager, engine::Component>("LevelManager", &LevelManagerFields::Describe), true);
}  // namespace

}  // namespace barkeep
