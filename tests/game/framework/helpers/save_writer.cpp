// Child process for the save kill test: uploads a new version of one record to every database
// and saves, alternating synchronous and background writes, until it is killed.
//   save_writer <data folder>
// Writes 'R' to stdout once the databases are loaded and one 'w' after each completed save.

#include <unistd.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "tests/game/framework/SavePayloadFixture.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::platform::SetPersistentDataPath(argv[1]);
    engine::World world;
    barkeep::DatabaseIdsSO ids;
    ids.SetIds(framework_tests::WriterDatabases());
    engine::SceneObject& object = world.CreateObjectDeferred("Saves", nullptr, world.ActiveSceneSlot());
    auto& handler = object.AddComponent<barkeep::InternalSaveHandler>();
    handler.SetDatabaseIds(&ids);
    handler.SetDbVersionCode("kill-test");
    object.AddComponent<barkeep::SaveManager>();
    world.RunCreationBatch({&object});

    // Continue from what is on disk so versions only grow.
    int version = barkeep::SaveManager::Download<framework_tests::WriterState>("state", 0).Version;
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 3;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        ++version;
        const auto state = framework_tests::MakeWriterState(version);
        for (int db = 0; db < static_cast<int>(framework_tests::WriterDatabases().size()); ++db)
            barkeep::SaveManager::Upload("state", state, db);
        if (version % 2 == 0) {
            barkeep::SaveManager::ForceSave();
        } else {
            auto task = barkeep::SaveManager::Instance()->UploadDataAndSaveToStorageAsync();
            task.Wait();
            if (!task.Succeeded()) return 4;
        }
        world.StepFrames(1);
        if (::write(STDOUT_FILENO, "w", 1) != 1) return 5;
    }
    return 0;
}
