#pragma once
// The wallet display of one resource kind: its icon, its background icon and its amount,
// abbreviated by NumberFormatter ("1.5K"). Every change of the amount rewrites the text and
// restarts a short punch of the text's scale. While enabled, the icon is the fly-in target of
// the kind's reward icons (unless told not to register).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class UI_ResourceDisplay : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

    // The text the display shows for the kind's current amount.
    std::string FormattedAmount() const;
    const engine::tween::Tween& ScaleTween() const { return _scaleTween; }

    // For displays set up in code (tests, tools); content sets these through the registry.
    void Configure(barkeep::Resource* resource, engine::ui::Image* iconImage, engine::ui::Image* iconBackgroundImage,
                   engine::ui::Text* amountText);
    void SetPulse(float force, float duration) {
        _force = force;
        _duration = duration;
    }
    void SetRegisterAsResourceIconPoint(bool on) { _registerAsResourceIconPoint = on; }
    void SetNumberFormat(std::string format) { _numberFormat = std::move(format); }

private:
    friend struct UI_ResourceDisplayFields;
    void OnAmountChanged(int amount);
    void UpdateText();
    void UpdateIcons();
    engine::ui::RectTransform* IconRect() const;

    engine::Handle<barkeep::Resource> _resource;
    engine::Handle<engine::ui::Image> _iconImage;
    engine::Handle<engine::ui::Image> _iconBackgroundImage;
    engine::Handle<engine::ui::Text> _amountText;
    std::string _numberFormat = "#.##";
    float _force = 0.2f;
    float _duration = 0.1f;
    bool _registerAsResourceIconPoint = true;
    engine::tween::Tween _scaleTween;

    // The kind and rectangle registered at the last enable, so the disable takes out the same.
    engine::Handle<barkeep::Resource> _registeredResource;
    engine::Handle<engine::ui::RectTransform> _registeredRect;
    engine::Handle<barkeep::Resource> _subscribedResource;
    engine::EventToken _amountToken;
};

}  // namespace barkeep
