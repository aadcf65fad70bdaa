#pragma once
// A scene load in progress: a cheap, copyable handle to state shared with the SceneManager.
//
//   SceneLoadOperation op = scenes.LoadSceneAsync("S_Level_1");
//   op.SetAllowSceneActivation(false);        // hold the switch (do it right after the call)
//   WaitUntil ready{[op] { return op.Progress() >= 0.9f; }};
//   co_await ready;
//   op.SetAllowSceneActivation(true);
//   co_await WaitTask(op);                     // done once the new scene is built
//
// (g++ 12 destroys a braced wait temporary written inside co_await twice when its lambda owns
// something, such as a copy of the operation: name the wait, or use WaitTask.)
//
// Progress rises while the file is read and checked, stops at 0.9 until activation is allowed,
// and is 1 once done. A failed load (unknown scene, unreadable or malformed file, a second
// request while one is pending) is done at once with Failed() set and progress 1, so waits on
// either value end. A default-constructed operation reads as failed and done.

#include <memory>
#include <string>

namespace engine {

namespace detail {
struct SceneLoadState;
}

class SceneLoadOperation {
public:
    SceneLoadOperation() = default;
    explicit SceneLoadOperation(std::shared_ptr<detail::SceneLoadState> state);

    float Progress() const;
    bool IsDone() const;
    bool Failed() const;
    // Whether the load may switch scenes once the file is ready (true unless held).
    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);

    // The requested scene's name and build index (empty / -1 when the request named none).
    const std::string& SceneName() const;
    int BuildIndex() const;
    // Why the load failed (empty unless Failed()).
    const std::string& Error() const;

    bool operator==(const SceneLoadOperation& other) const { return state_ == other.state_; }

private:
    std::shared_ptr<detail::SceneLoadState> state_;
};

}  // namespace engine
