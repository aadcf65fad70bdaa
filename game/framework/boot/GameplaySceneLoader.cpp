/*
 * Forwards its start callback to a static call of the level manager, so it holds no state and
 * registers without a field description.
 */
#include "game/framework/boot/GameplaySceneLoader.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/levels/LevelManager.h"

namespace barkeep {

void GameplaySceneLoader::OnStart() { LevelManager::LoadPreviouslyPlayedLevel(); }

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<GameplaySceneLoader, engine::Component>("GameplaySceneLoader"), true);
}  // namespace

}  // namespace barkeep
