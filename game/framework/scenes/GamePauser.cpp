/*
 * Switches the engine time scale between 0 and 1, and stays subscribed to the before-load notice
 * from creation to destruction.
 */
#include "game/framework/scenes/GamePauser.h"

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/scenes/SceneLoader.h"

namespace barkeep {

void GamePauser::OnCreate() {
    Singleton<GamePauser>::OnCreate();
    _beforeLoadToken = SceneLoader::BeforeLoadScene().Subscribe(*this, [this] { SetPause(false); });
}

void GamePauser::OnDestroy() {
    if (_beforeLoadToken) SceneLoader::BeforeLoadScene().Unsubscribe(_beforeLoadToken);
    _beforeLoadToken = {};
}

// Resuming sets exactly 1: a scale of 0.5 in use before the pause is not restored.
void GamePauser::SetPause(bool pause) { engine::Time::SetTimeScale(pause ? 0.0f : 1.0f); }

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<GamePauser, engine::Component>("GamePauser"), true);
}  // namespace

}  // namespace barkeep
