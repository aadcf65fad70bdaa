/*
 * Turns a load request, by scene name or build index, into an engine load driven by a routine.
 * Both overloads end in Load, which checks its preconditions, raises the before-load notice and
 * hands the operation to Drive on the registered loader. The events belong to the process, not to
 * a loader, so subscribers can attach before one exists.
 */
#include "game/framework/scenes/SceneLoader.h"

#include "engine/scene/SceneManager.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SceneLoadNotice.h"

namespace barkeep {

// The save manager already listens to this notice; the loader raises it.
engine::Event<>& SceneLoader::BeforeLoadScene() { return BeforeSceneLoad(); }

engine::Event<>& SceneLoader::LoadingBegan() {
    static engine::Event<> notice;
    return notice;
}

engine::Event<>& SceneLoader::LoadingCompleted() {
    static engine::Event<> notice;
    return notice;
}

engine::Event<float>& SceneLoader::LoadingProgressChanged() {
    static engine::Event<float> notice;
    return notice;
}

bool SceneLoader::LoadSceneAsync(std::string_view sceneName, std::function<void()> onComplete) {
    return Load(sceneName, std::move(onComplete));
}

bool SceneLoader::LoadSceneAsync(int buildIndex, std::function<void()> onComplete) {
    return Load(buildIndex, std::move(onComplete));
}

template <class Target>
bool SceneLoader::Load(Target target, std::function<void()> onComplete) {
    SceneLoader* loader = Instance();
    if (!loader) {
        VaskelLogger::LogError("SceneLoader.LoadSceneAsync: no SceneLoader is registered; the scene is not loaded");
        return false;
    }
    engine::SceneManager* scenes = engine::SceneManager::Of(loader->GetWorld());
    if (!scenes) {
        VaskelLogger::LogError("SceneLoader.LoadSceneAsync: the world has no scene manager; the scene is not loaded",
                               loader);
        return false;
    }
    // Raised only after both checks pass, so a request without a loader or scene manager causes no
    // save and no un-pause. A load the engine then refuses has already caused both.
    BeforeLoadScene().Raise();
    engine::SceneLoadOperation operation = scenes->LoadSceneAsync(target);
    // Catches only a refusal known at once. A later failure is logged by Drive after the caller
    // has received true, so true means started, not loaded.
    if (operation.IsDone() && operation.Failed()) {
        VaskelLogger::LogError("SceneLoader: the scene load was refused: " + operation.Error(), loader);
        return false;
    }
    loader->StartRoutine(loader->Drive(operation, std::move(onComplete)));
    return true;
}

// Both parameters are taken by value so the routine owns them across its suspensions, long after
// Load has returned.
engine::Routine SceneLoader::Drive(engine::SceneLoadOperation operation, std::function<void()> onComplete) {
    operation.SetAllowSceneActivation(false);
    LoadingBegan().Raise();
    // Readings of 0.3, 0.7 and 0.9 on successive frames report 0.3 and 0.7; 0.9 ends the loop
    // unreported, and the next value listeners get is the final 1.
    while (operation.Progress() < 0.9f) {
        LoadingProgressChanged().Raise(operation.Progress());
        co_await engine::NextFrame{};
    }
    if (operation.Failed()) {
        VaskelLogger::LogError("SceneLoader: loading " + operation.SceneName() + " failed: " + operation.Error(), this);
    } else if (onComplete) {
        onComplete();
    }
    // Reached after a failure too, so the closing notifications below are shared by both outcomes.
    operation.SetAllowSceneActivation(true);
    while (!operation.IsDone()) co_await engine::NextFrame{};
    LoadingProgressChanged().Raise(1.0f);
    LoadingCompleted().Raise();
}

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<SceneLoader, engine::Component>("SceneLoader"), true);
}  // namespace

}  // namespace barkeep
