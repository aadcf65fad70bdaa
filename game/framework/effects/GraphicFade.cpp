/*
 * Builds alpha tweens for graphics that may be missing and adds them to sequences only when they
 * are active.
 */
#include "game/framework/effects/GraphicFade.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"

namespace barkeep {

engine::tween::Tween FadeGraphic(engine::tween::TweenSystem& tweens, engine::ui::Graphic* graphic, float endAlpha,
                                 float duration) {
    if (!graphic) return {};
    // The callbacks capture a handle, not the raw pointer, because the graphic may be gone while
    // the tween still exists; they then read 0 and write nothing.
    engine::Handle<engine::ui::Graphic> target(graphic);
    return tweens
        .To([target] { return target ? target.Get()->Alpha() : 0.0f; },
            [target](float alpha) {
                if (engine::ui::Graphic* g = target.Get()) g->SetAlpha(alpha);
            },
            endAlpha, duration)
        .SetTarget(graphic->GetObject().Id());
}

void JoinActive(engine::tween::Sequence& sequence, const engine::tween::Tween& tween) {
    if (tween.IsActive()) sequence.Join(tween);
}

}  // namespace barkeep
