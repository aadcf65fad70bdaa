#pragma once
// A fresh persistent data folder for one test: made under the system's temporary folder, set as
// the game's data folder, and removed again (with the setting) when the object goes.

#include <string>

namespace testing_support {

class TempDataFolder {
public:
    explicit TempDataFolder(const char* prefix = "barkeep-test");
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testing_support
