/*
 * Looks up the current tween system afresh on every call and keeps no pointer, so callers must
 * test each result for null.
 */
#include "game/framework/tweensettings/TweenAccess.h"

#include <string>

#include "engine/core/Log.h"

namespace barkeep {

engine::tween::TweenSystem* RequireTweens(std::string_view what) {
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (!tweens) engine::Log::Error(std::string(what) + ": no tween system is installed, nothing is animated");
    return tweens;
}

}  // namespace barkeep
