#pragma once
// The folder where the game keeps saves, preferences and the device id.

#include <string>
#include <string_view>

namespace engine::platform {

// Resolution order: the folder given to SetPersistentDataPath (the --data-dir flag), else
// $BARKEEP_DATA_DIR, else $XDG_DATA_HOME/barkeep, else $HOME/.local/share/barkeep. The folder is
// created when missing; a failure to create it is logged and the path is still returned, so the
// writes that follow fail with their own logged error instead of landing somewhere unexpected.
std::string PersistentDataPath();

// Overrides the folder for the rest of the run. An empty path removes the override.
void SetPersistentDataPath(std::string_view folder);

// Applies "--data-dir <folder>" or "--data-dir=<folder>" from the command line, if present.
// Returns false (and logs) when the flag is given without a folder.
bool ApplyDataDirFlag(int argc, const char* const* argv);

}  // namespace engine::platform
