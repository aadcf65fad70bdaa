#pragma once
// The engine systems every world of the game runs: tweens, physics and the UI's input
// dispatch. (Navigation is installed by the code that builds or loads a navigation mesh.)

namespace engine {
class World;
}

namespace app {

void InstallEngineSystems(engine::World& world);

}  // namespace app
