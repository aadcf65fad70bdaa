#pragma once
// The level bookkeeping: the level played last and the highest level unlocked, saved as JSON
// integers "previouslyPlayedLevel" and "lastUnlockedLevel" in database `_databaseId` (the shared
// database 0). Reading a key that is absent saves the default 1 at once and returns it; a stored
// value that is not an int is logged, read as 1 and left in the save. Both keys are read when the
// manager is created, so a first start saves both defaults.
//
// LoadLevel(level) turns the level into a scene name (`_sceneNameFormat`, "{0}" replaced by the
// number). A scene that is not in the build (or is the boot scene) logs
// "Scene with name <name> is not included in build settings" and nothing else happens. Otherwise
// the scene loader loads it, and just before the scene activates: SaveManager::SetDefaultDatabase
// (level) (a synchronous save, then the level's database becomes the default), the active level
// becomes `level` and "previouslyPlayedLevel" = level is saved.
//
// At boot (LoadPreviouslyPlayedLevel) a saved level that names no scene in the build would leave
// the game in the first game scene for good: it is logged and level 1 loads instead, keeping the
// saved value.
//
// The static operations act on the registered instance (logged, neutral result without one).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr std::string_view PREVIOUSLY_PLAYED_LEVEL_KEY = "previouslyPlayedLevel";
    static constexpr std::string_view LAST_UNLOCKED_LEVEL_KEY = "lastUnlockedLevel";

    void OnCreate() override;

    // A saved level whose scene is not in the build (0, negative, a level of a later build, or no
    // level number at all) logs an error naming it and loads level 1; the saved value is kept.
    static void LoadPreviouslyPlayedLevel();
    static void LoadLevel(int level);

    // The loaded level (0 until one has loaded). Setting it also saves it as the level played last.
    static int GetActiveLevel();
    static void SetActiveLevel(int level);
    static int GetPreviouslyPlayedLevel();
    static void SetPreviouslyPlayedLevel(int level);
    static int GetLastLevel();
    static void SetLastLevel(int level);
    // Saves "lastUnlockedLevel" + 1 (the int maximum stays), then raises LevelChanged.
    static void LevelUp();

    // Null without a registered manager (logged).
    static engine::Event<>* LevelChanged();

    // The scene's build index is above 0.
    static bool IsSceneValid(std::string_view sceneName);
    // `_sceneNameFormat` with the level number for "{0}".
    std::string SceneNameOf(int level) const;

    // Designer data, also settable from code before creation.
    void SetDatabaseId(int databaseId) { _databaseId = databaseId; }
    void SetSceneNameFormat(std::string format) { _sceneNameFormat = std::move(format); }

private:
    friend struct LevelManagerFields;
    static LevelManager* Registered(std::string_view operation);
    // The saved level; absent saves and gives 1. Nothing (logged) for a present value that is not
    // an int (text, beyond the int range); that value stays saved.
    std::optional<int> ReadStoredLevel(std::string_view key) const;
    // The same with 1 for a value that is not an int.
    int ReadLevelKey(std::string_view key) const;
    // LoadLevel's work; `rememberAsPlayed` false leaves "previouslyPlayedLevel" as it is.
    void Load(int level, bool rememberAsPlayed);
    void WriteLevelKey(std::string_view key, int value) const;

    int _databaseId = 0;
    std::string _sceneNameFormat = "S_Level_{0}";
    engine::Event<> _levelChanged;
    int _activeLevel = 0;
};

}  // namespace barkeep
