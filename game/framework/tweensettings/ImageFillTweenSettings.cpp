/*
 * Builds a tween that carries an image's fill amount from its present value to a given one, and
 * registers both the settings record and the asset that wraps it.
 */
#include "game/framework/tweensettings/ImageFillTweenSettings.h"

#include "engine/core/Handle.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

engine::tween::Tween ImageFillTweenSettings::CreateTween(engine::ui::Image& image, float fillAmount) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ImageFillTweenSettings");
    if (!tweens) return {};
    engine::Handle<engine::ui::Image> target(image);
    // Reads and writes go through the handle, so a tween outliving its image does nothing.
    return tweens
        ->To([target] { return target ? target->FillAmount() : 0.0f; },
             [target](float v) {
                 if (target) target->SetFillAmount(v);
             },
             fillAmount, Duration)
        .SetTarget(image.Id())
        .SetEase(Ease);
}

BARKEEP_REGISTER_RECORD(ImageFillTweenSettings) {
    // A default-constructed record supplies the defaults, so the header's initialisers stay their
    // only source.
    ImageFillTweenSettings d;
    c.Field("Duration", &ImageFillTweenSettings::Duration, d.Duration);
    c.Field("Ease", &ImageFillTweenSettings::Ease, d.Ease);
}

BARKEEP_REGISTER_CLASS(SharedImageFillTweenSettingsSO, engine::Asset) {
    c.Field("Settings", &SharedImageFillTweenSettingsSO::Settings);
}

}  // namespace barkeep
