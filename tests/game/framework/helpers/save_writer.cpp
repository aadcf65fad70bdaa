// Child process for the save kill tests, killed at a random moment.
//   save_writer <data folder>
//     uploads a new version of one record to every database and saves, alternating synchronous
//     and background writes; one 'w' after each completed save.
//   save_writer <data folder> repair
//     damages "shared.json" (its backup is left alone) and loads it, so the backup is put back;
//     one 'w' after each repair.
// Writes 'R' to stdout once it is ready.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "tests/game/framework/SavePayloadFixture.h"

namespace {

int RepairForever(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string path = engine::platform::Path::Combine(folder, "shared.json");
    // Every round logs the repair; thousands of rounds would flood the test's output.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 3;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
        // Copies kept aside would pile up over thousands of rounds.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("shared.json.corrupt-", 0) == 0) fs::remove(entry.path());
        }
        const std::string damage = round % 2 == 0 ? std::string("{\"state\": {\"Version\": ") : std::string(4096, '\0');
        if (!engine::platform::File::WriteAllText(path, damage)) return 4;
        barkeep::DbConnection::Create(path);
        if (::write(STDOUT_FILENO, "w", 1) != 1) return 5;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[2]) == "repair") return RepairForever(argv[1]);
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
