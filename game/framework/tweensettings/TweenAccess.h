#pragma once
// The tween system the settings records build their tweens in.

#include <string_view>

#include "engine/tween/TweenSystem.h"

namespace barkeep {

// The current tween system; nullptr (with a logged error naming `what`) when none is installed.
engine::tween::TweenSystem* RequireTweens(std::string_view what);

}  // namespace barkeep
