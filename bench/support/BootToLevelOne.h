#pragma once
// Boots the game in a world of its own, as a start of the app does, until level 1 stands (at most
// 10 s of wall time), then tears it down and waits for the saves it wrote. False when level 1
// was not reached.

#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/boot/StartGame.h"

namespace bench_support {

inline bool BootToLevelOne() {
    engine::World world;
    engine::AssetDatabase assets(BARKEEP_CONTENT_DIR);
    engine::Content content(world, assets);
    engine::SceneManager scenes(world, content, engine::BuildList::Load(assets));
    scenes.SetBackgroundReading(false);
    engine::tween::TweenSystem::Install(world);
    if (!barkeep::StartGame(scenes)) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        world.StepFrames(1);
        reached = scenes.CurrentSceneName() == "S_Level_1" && !scenes.IsLoading();
    }
    world.DestroyAllObjects();
    engine::platform::FlushAsyncWrites();
    return reached;
}

}  // namespace bench_support
