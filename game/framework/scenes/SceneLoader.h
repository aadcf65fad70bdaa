#pragma once
// Scene switches of the game: every load first raises BeforeLoadScene (the save manager saves,
// the pauser un-pauses), then starts the engine's asynchronous load with activation held and a
// routine on the registered loader that drives it:
//   at once: LoadingBegan;
//   every frame while the progress is below 0.9: LoadingProgressChanged(progress), wait a frame;
//   at 0.9 (loaded, waiting): the completion action runs, then activation is allowed;
//   every frame until the load is done: wait a frame;
//   then LoadingProgressChanged(1) and LoadingCompleted.
// The completion action runs before the new scene's creation code, so a level's database can
// be made the default first. A load that fails before activation skips the completion action
// (logged); the notifications still finish so a loading screen hides.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneLoadOperation.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class SceneLoader : public Singleton<SceneLoader> {
public:
    // Process-wide notifications.
    static engine::Event<>& BeforeLoadScene();
    static engine::Event<>& LoadingBegan();
    static engine::Event<>& LoadingCompleted();
    static engine::Event<float>& LoadingProgressChanged();

    // Need a registered loader and a scene manager in its world; false (logged) otherwise, and
    // when the engine refuses the request at once.
    static bool LoadSceneAsync(std::string_view sceneName, std::function<void()> onComplete = {});
    static bool LoadSceneAsync(int buildIndex, std::function<void()> onComplete = {});

private:
    template <class Target>
    static bool Load(Target target, std::function<void()> onComplete);
    engine::Routine Drive(engine::SceneLoadOperation operation, std::function<void()> onComplete);
};

}  // namespace barkeep
