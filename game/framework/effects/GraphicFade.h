#pragma once
// Alpha tweens of UI graphics for the effects.

#include "engine/tween/Tween.h"

namespace engine::ui {
class Graphic;
}
namespace engine::tween {
class TweenSystem;
}

namespace barkeep {

// A tween of the graphic's alpha to `endAlpha` over `duration`, linked to the graphic's object
// (it dies with it). An inactive tween when the graphic is missing.
engine::tween::Tween FadeGraphic(engine::tween::TweenSystem& tweens, engine::ui::Graphic* graphic, float endAlpha,
                                 float duration);
// Joins `tween` to the sequence's last step when it is active (a missing graphic adds nothing).
void JoinActive(engine::tween::Sequence& sequence, const engine::tween::Tween& tween);

}  // namespace barkeep
