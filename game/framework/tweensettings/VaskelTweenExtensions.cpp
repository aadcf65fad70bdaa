/*
 * Implements the shared-asset form of the fill tween, which hands over to the asset's own record.
 * A null asset is reported against the image and yields an empty tween.
 */
#include "game/framework/tweensettings/VaskelTweenExtensions.h"

#include "engine/core/Log.h"

namespace barkeep {

engine::tween::Tween VaskelTweenExtensions::DOFillAmount(engine::ui::Image& image,
                                                         const SharedImageFillTweenSettingsSO* shared,
                                                         float fillAmount) {
    if (!shared) {
        engine::Log::Error("DOFillAmount: no shared fill settings given", &image);
        return {};
    }
    return shared->Settings.CreateTween(image, fillAmount);
}

}  // namespace barkeep
