#pragma once
// The experience display: the level number, "balance/next threshold" (both totals) and a bar.
// The bar is a filler inside its parent, shortened from the right by an inset:
// (1 - (balance - current threshold) / (next - current threshold)) x the parent's width. At the
// last level, or when the map level played is below the experience level (and
// `_showMaxIfCurrentLevelIsLessThanMax`), it shows `_maxLevelText` with the inset
// `_maxLevelProgress`. Changes after start tween the inset and punch the other text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class UI_XPDisplay : public engine::Component {
public:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The inset the bar is heading for (shown at once at start).
    float TargetInset() const { return _targetInset; }

    // For displays set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::ui::Text* levelText, engine::ui::Text* progressText,
                   engine::ui::RectTransform* fillerParent, engine::ui::RectTransform* filler) {
        _levelText = levelText;
        _progressText = progressText;
        _progressFillerParent = fillerParent;
        _progressFiller = filler;
    }

private:
    friend struct UI_XPDisplayFields;
    void OnXpChanged();
    void OnLevelChanged();
    void Refresh(bool animate);
    void ApplyInset(float inset, bool animate);

    float _fillIncreaseDuration = 0.1f;
    float _fillDecreaseDuration = 0.25f;
    ObjectPunchScaleTweenSettings _levelTextScaleSettings;
    ObjectPunchScaleTweenSettings _progressTextScaleSettings;
    engine::Handle<engine::ui::Text> _progressText;
    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::RectTransform> _progressFillerParent;
    engine::Handle<engine::ui::RectTransform> _progressFiller;
    std::string _xpDisplayFormatString = "{0}/{1}";
    bool _showMaxIfCurrentLevelIsLessThanMax = true;
    float _maxLevelProgress = 0.0f;
    float _minLevelProgress = 0.0f;
    std::string _maxLevelText = "MAX";
    engine::DesignerEvent<> _xpChangeEvent;
    engine::DesignerEvent<> _levelChangeEvent;

    engine::tween::Tween _levelPunch;
    engine::tween::Tween _progressPunch;
    engine::tween::Tween _fillTween;
    float _targetInset = 0.0f;
    bool _started = false;
    engine::EventToken _xpToken;
    engine::EventToken _levelToken;
};

}  // namespace barkeep
