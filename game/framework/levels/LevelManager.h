#pragma once
// The level bookkeeping: the level played last and the highest level unlocked, saved as JSON
// integers "previouslyPlayedLevel" and "lastUnlockedLevel" in database `_databaseId` (the shared
// database 0). Reading a key that is absent saves the default 1 at once and returns it. Both keys
// are read when the manager is created, so a first start saves both defaults.
//
// LoadLevel(level) turns the level into a scene name (`_sceneNameFormat`, "{0}" replaced by the
// number). A scene that is not in the build (or is the boot scene) logs
// "Scene with name <name> is not included in build settings" and nothing else happens. Otherwise
// the scene loader loads it, and just before the scene activates: SaveManager::SetDefaultDatabase
// (level) (a synchronous save, then the level's database becomes the default), the active level
// becomes `level` and "previouslyPlayedLevel" = level is saved.
//
// The static operations act on the registered instance (logged, neutral result without one).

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

    static void LoadPreviouslyPlayedLevel();
    static void LoadLevel(int level);

    // The loaded level (0 until one has loaded). Setting it also saves it as the level played last.
    static int GetActiveLevel();
    static void SetActiveLevel(int level);
    static int GetPreviouslyPlayedLevel();
    static void SetPreviouslyPlayedLevel(int level);
    static int GetLastLevel();
    static void SetLastLevel(int level);
    // Saves "lastUnlockedLevel" + 1, then raises LevelChanged.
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
    int ReadLevelKey(std::string_view key) const;
    void WriteLevelKey(std::string_view key, int value) const;

    int _databaseId = 0;
    std::string _sceneNameFormat = "S_Level_{0}";
    engine::Event<> _levelChanged;
    int _activeLevel = 0;
};

}  // namespace barkeep
