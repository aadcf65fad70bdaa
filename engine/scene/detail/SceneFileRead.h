#pragma once
// Reading a scene file ahead of its activation. Safe to run off the main thread: it touches
// no world, registry or asset state.

#include <atomic>
#include <string>

namespace engine::detail {

struct SceneFileText {
    bool ok = false;
    std::string text;    // the whole file, when ok
    std::string reason;  // why the file cannot be loaded, when not ok
    std::string jsonPath;  // where in the file, when the reason is about one value
};

// Reads the file and checks that it is JSON holding an "objects" list, within the size and
// depth limits of content files, so a broken file is known before the current scene is
// unloaded. Reports progress up to kReaderProgressCap.
SceneFileText ReadSceneFile(const std::string& fullPath, std::atomic<float>& progress);

}  // namespace engine::detail
