#pragma once
// The fill-amount tween of an image, and a data asset so several images share one setting.

#include "engine/core/Asset.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace barkeep {

struct ImageFillTweenSettings {
    float Duration = 0.0f;
    engine::Ease Ease = engine::Ease::Unset;  // Unset: the tween system's default ease

    engine::tween::Tween CreateTween(engine::ui::Image& image, float fillAmount) const;
};

class SharedImageFillTweenSettingsSO : public engine::Asset {
public:
    ImageFillTweenSettings Settings;
};

}  // namespace barkeep
