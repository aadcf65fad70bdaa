/*
 * Makes a uniquely named folder and points the game's data path at it. An empty `path_` marks a
 * failed creation, after which the destructor leaves the setting alone.
 */
#include "TempDataFolder.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"

namespace testing_support {

TempDataFolder::TempDataFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    engine::platform::SetPersistentDataPath(path_);
}

TempDataFolder::~TempDataFolder() {
    if (path_.empty()) return;
    engine::platform::SetPersistentDataPath("");
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
