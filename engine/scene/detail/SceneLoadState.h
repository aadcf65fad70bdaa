#pragma once
// State shared by a SceneLoadOperation and the SceneManager. Everything but readProgress is
// used on the main thread only; the reader thread writes readProgress while it works.

#include <atomic>
#include <string>
#include <utility>

namespace engine::detail {

// Highest progress the reader reports; the main thread moves to kReadyProgress when it takes
// the result.
inline constexpr float kReaderProgressCap = 0.85f;
inline constexpr float kReadyProgress = 0.9f;

struct SceneLoadState {
    std::string name;
    std::string path;  // content path of the scene file
    int buildIndex = -1;
    std::atomic<float> readProgress{0.0f};
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
    bool failed = false;
    std::string error;

    void Finish(bool failure, std::string why = {}) {
        done = true;
        failed = failure;
        error = std::move(why);
        progress = 1.0f;
    }
};

}  // namespace engine::detail
