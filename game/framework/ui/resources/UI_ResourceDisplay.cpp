/*
 * Keeps one resource kind's icon, background and amount on screen and offers the icon as a landing
 * point for reward animations. Two lifetimes run side by side: the icon point is registered from
 * enable to disable, while the amount subscription and the punch tween last from start to destroy.
 * Each remembers the kind it was made with in its own handle, so the clean-up does not depend on
 * what _resource holds by then. An amount event rewrites the text and replays the tween prepared
 * at start.
 */
#include "game/framework/ui/resources/UI_ResourceDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/formatting/NumberFormatter.h"
#include "game/framework/rewards/UI_ResourceRewardReceiveAnimation.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void UI_ResourceDisplay::Configure(barkeep::Resource* resource, engine::ui::Image* iconImage,
                                   engine::ui::Image* iconBackgroundImage, engine::ui::Text* amountText) {
    _resource = resource;
    _iconImage = iconImage;
    _iconBackgroundImage = iconBackgroundImage;
    _amountText = amountText;
}

// Gives nullptr when no icon image is set, which OnEnable treats like a missing resource kind.
engine::ui::RectTransform* UI_ResourceDisplay::IconRect() const {
    const engine::ui::Image* icon = _iconImage.Get();
    return icon ? icon->Rect() : nullptr;
}

void UI_ResourceDisplay::OnEnable() {
    if (!_registerAsResourceIconPoint) return;
    engine::ui::RectTransform* rect = IconRect();
    if (!_resource || !rect) {
        engine::Log::Error("UI_ResourceDisplay: no resource kind or icon image is set; it is no fly-in target", this);
        return;
    }
    _registeredResource = _resource;
    _registeredRect = rect;
    UI_ResourceRewardReceiveAnimation::RegisterResourceIconPoint(_resource.Get(), rect);
}

// When OnEnable registered nothing, the stored handle is empty and there is nothing to take out.
// Clearing both handles afterwards makes a repeated disable harmless to a later registration.
void UI_ResourceDisplay::OnDisable() {
    if (_registeredResource)
        UI_ResourceRewardReceiveAnimation::UnregisterResourceIconPoint(_registeredResource.Get(), _registeredRect.Get());
    _registeredResource = {};
    _registeredRect = {};
}

void UI_ResourceDisplay::OnStart() {
    engine::ui::Text* text = _amountText.Get();
    if (text) {
        if (engine::tween::TweenSystem* tweens = RequireTweens("UI_ResourceDisplay")) {
            _scaleTween = tweens->PunchScale(text->GetTransform().Owner(), glm::vec3(_force), _duration, 10, 1.0f);
            // The punch is built once and reused. Without auto-kill off, the finished tween would
            // not be left for the next Restart; the pause keeps it from playing before the first
            // change.
            _scaleTween.SetAutoKill(false);
            _scaleTween.Pause();
        }
    } else {
        engine::Log::Error("UI_ResourceDisplay: no amount text is set", this);
    }
    if (barkeep::Resource* resource = _resource.Get()) {
        _subscribedResource = _resource;
        // The token and the kind are kept together because OnDestroy must unsubscribe from the
        // very event that issued the token, even if Configure has set another kind since.
        _amountToken = resource->AmountChanged().Subscribe(*this, [this](int amount) { OnAmountChanged(amount); });
    } else {
        engine::Log::Error("UI_ResourceDisplay: no resource kind is set", this);
    }
    // The event reports only later changes, so the current amount and the sprites are written once
    // here.
    UpdateText();
    UpdateIcons();
}

void UI_ResourceDisplay::OnDestroy() {
    if (barkeep::Resource* resource = _subscribedResource.Get()) resource->AmountChanged().Unsubscribe(_amountToken);
    _subscribedResource = {};
    _scaleTween.Kill();
}

// The new amount is not needed as an argument: FormattedAmount reads it from the resource, so the
// first text and every later one take the same path.
void UI_ResourceDisplay::OnAmountChanged(int /*amount*/) {
    UpdateText();
    _scaleTween.Restart();
}

std::string UI_ResourceDisplay::FormattedAmount() const {
    const barkeep::Resource* resource = _resource.Get();
    // Without a resource kind the display formats 0 instead of failing.
    return NumberFormatter::Format(resource ? resource->Amount() : 0, _numberFormat);
}

void UI_ResourceDisplay::UpdateText() {
    if (engine::ui::Text* text = _amountText.Get()) text->SetText(FormattedAmount());
}

void UI_ResourceDisplay::UpdateIcons() {
    const barkeep::Resource* resource = _resource.Get();
    if (!resource) return;
    // A kind without its own sprite keeps the one the designer put on the image.
    if (engine::ui::Image* icon = _iconImage.Get(); icon && !resource->Icon().empty()) icon->SetSprite(resource->Icon());
    if (engine::ui::Image* back = _iconBackgroundImage.Get(); back && !resource->BackgroundIcon().empty())
        back->SetSprite(resource->BackgroundIcon());
}

// A friend of the display, so that it can name the private members. The defaults given here repeat
// the header's initialisers; change both together, or displays made in code and displays from
// content will differ.
struct UI_ResourceDisplayFields {
    static void Describe(engine::ClassBuilder<UI_ResourceDisplay>& c) {
        using D = UI_ResourceDisplay;
        c.Field("_resource", &D::_resource);
        c.Field("_iconImage", &D::_iconImage);
        c.Field("_iconBackgroundImage", &D::_iconBackgroundImage);
        c.Field("_amountText", &D::_amountText);
        c.Field("_numberFormat", &D::_numberFormat, std::string("#.##"));
        c.Field("_force", &D::_force, 0.2f);
        c.Field("_duration", &D::_duration, 0.1f);
        c.Field("_registerAsResourceIconPoint", &D::_registerAsResourceIconPoint, true);
    }
};

namespace {
// The comma expression registers the class as a side effect of initialising the constant, then
// yields true.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_ResourceDisplay, engine::Component>("UI_ResourceDisplay", &UI_ResourceDisplayFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
