#pragma once
// The game's entry point for a host (the app, tests, benchmarks):
//
//   engine::World world;
//   engine::AssetDatabase assets(contentRoot);
//   engine::Content content(world, assets);
//   engine::SceneManager scenes(world, content, engine::BuildList::Load(assets));
//   if (!barkeep::StartGame(scenes)) return failure;
//   world.StepFrames(...);
//
// StartGame makes the shared database the default, installs the publisher SDK as the source of
// remote configuration values, and loads the boot scene (build index 0) at
// once, and logs every scene it loads from then on ("Scene loaded: <name> (build index <n>)").
// Call it once per scene manager. From there the game runs by itself: the boot scene loads the first game scene with the
// persistent managers, which loads the level played last. False (logged) when the boot scene
// cannot be loaded.

namespace engine {
class SceneManager;
}

namespace barkeep {

bool StartGame(engine::SceneManager& scenes);

}  // namespace barkeep
