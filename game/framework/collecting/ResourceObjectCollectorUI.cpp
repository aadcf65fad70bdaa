/*
 * Mirrors a parent collector's state into an icon, a remaining amount, a fill and a scaled object.
 * Creation finds the collector; start subscribes to its events and records the rest scale that
 * later scaling multiplies. Amount changes lead to Draw, while paying started, ended or completed
 * leads to ScaleTo. Fill and scale have separate tweens and so run independently, and both are set
 * at once when no tween system is available.
 */
#include "game/framework/collecting/ResourceObjectCollectorUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/collecting/ISingleResourceTypeCollector.h"
#include "game/framework/formatting/NumberFormatter.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void ResourceObjectCollectorUI::Configure(engine::ui::Image* fillImage, engine::ui::Image* resourceIcon,
                                          engine::ui::Text* remainingAmountText,
                                          engine::Transform* collectingScaledObject) {
    _fillImage = fillImage;
    _resourceIcon = resourceIcon;
    _remainingAmountText = remainingAmountText;
    _collectingScaledObject = collectingScaledObject;
}

void ResourceObjectCollectorUI::OnCreate() {
    auto* collector = GetObject().GetComponentInParent<ISingleResourceTypeCollector>();
    // Casting null gives null, so the check below catches both no collector in the parents and one
    // that is not a component.
    auto* component = dynamic_cast<engine::Component*>(collector);
    if (!component) {
        engine::Log::Error("ResourceObjectCollectorUI: no payment collector in the parents", this);
        return;
    }
    _collector = component;
}

ISingleResourceTypeCollector* ResourceObjectCollectorUI::Collector() const {
    return dynamic_cast<ISingleResourceTypeCollector*>(_collector.Get());
}

void ResourceObjectCollectorUI::OnStart() {
    ISingleResourceTypeCollector* collector = Collector();
    if (!collector) return;
    // The amount carried by the event is ignored, because Draw reads the current values from the
    // collector itself.
    _amountToken = collector->OnCollectAmountChanged().Subscribe(*this, [this](int) { Draw(true); });
    _startedToken = collector->OnCollectStarted().Subscribe(*this, [this] { HandleCollectStarted(); });
    _endedToken = collector->OnCollectEnded().Subscribe(*this, [this] { HandleCollectEnded(); });
    _completedToken = collector->OnCollectCompleted().Subscribe(*this, [this] { HandleCollectCompleted(); });
    // Lets OnDestroy tell real tokens from ones never assigned, as when the panel is destroyed
    // before it starts.
    _subscribed = true;
    // Must be read before any scale tween runs: taken while the object is enlarged, it would make
    // every later scale too large.
    if (engine::Transform* target = _collectingScaledObject.Get()) _restScale = target->LocalScale();
    // Not animated, so an amount already paid shows at once instead of filling up from the image's
    // initial value.
    Draw(false);
}

void ResourceObjectCollectorUI::OnDestroy() {
    if (ISingleResourceTypeCollector* collector = Collector(); collector && _subscribed) {
        collector->OnCollectAmountChanged().Unsubscribe(_amountToken);
        collector->OnCollectStarted().Unsubscribe(_startedToken);
        collector->OnCollectEnded().Unsubscribe(_endedToken);
        collector->OnCollectCompleted().Unsubscribe(_completedToken);
    }
    _subscribed = false;
    // The tweens drive other objects, which may outlive this panel, so they are stopped
    // explicitly.
    _fillTween.Kill();
    _scaleTween.Kill();
}

// Refreshes everything from the collector's present values, so repeated calls are harmless. With
// 100 needed and 30 paid, the text gets 70 and the fill goes to 0.3. Only the fill is ever
// tweened; the text changes immediately.
void ResourceObjectCollectorUI::Draw(bool animate) {
    ISingleResourceTypeCollector* collector = Collector();
    if (!collector) return;
    const int needed = collector->NeededValue();
    const int current = collector->CurrentValue();
    const barkeep::Resource* resource = collector->Resource();
    // A kind without its own sprite keeps the one the designer put on the image.
    if (engine::ui::Image* icon = _resourceIcon.Get(); icon && resource && !resource->Icon().empty())
        icon->SetSprite(resource->Icon());
    if (engine::ui::Text* text = _remainingAmountText.Get())
        text->SetText(NumberFormatter::Format(needed - current, _numberFormat));
    engine::ui::Image* fill = _fillImage.Get();
    if (!fill) return;
    // Nothing asked reads as fully paid.
    const float amount = needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1.0f;
    // Killed before either path below, since a tween still running would overwrite a fill amount
    // set directly.
    _fillTween.Kill();
    // A draw without animation, a zero duration and a missing tween system all give null here and
    // share the immediate path. The tween system is asked for only when a tween is wanted.
    engine::tween::TweenSystem* tweens =
        animate && _fillDuration > 0.0f ? RequireTweens("ResourceObjectCollectorUI") : nullptr;
    if (!tweens) {
        fill->SetFillAmount(amount);
        return;
    }
    // The lambdas capture a handle instead of the raw pointer because the image may be destroyed
    // while the tween runs. The start value comes from the image's own fill, so a redraw in
    // mid-tween continues from what is shown.
    engine::Handle<engine::ui::Image> handle = _fillImage;
    _fillTween = tweens->To([handle] { return handle ? handle.Get()->FillAmount() : 0.0f; },
                            [handle](float v) {
                                if (engine::ui::Image* image = handle.Get()) image->SetFillAmount(v);
                            },
                            amount, _fillDuration);
}

// The scale is a factor of _restScale, not of the present size, so interrupted or repeated calls
// do not add up. With a rest scale of 0.01, a factor of 1.1 ends at 0.011 and a later factor of 1
// returns to 0.01.
void ResourceObjectCollectorUI::ScaleTo(float scale, float duration, engine::Ease ease) {
    engine::Transform* target = _collectingScaledObject.Get();
    if (!target) return;
    _scaleTween.Kill();
    engine::tween::TweenSystem* tweens = RequireTweens("ResourceObjectCollectorUI");
    // About the object's own size: a world panel is scaled down to metres.
    const glm::vec3 end = _restScale * scale;
    if (!tweens) {
        target->SetLocalScale(end);
        return;
    }
    _scaleTween = tweens->Scale(engine::Handle<engine::SceneObject>(target->Owner()), end, duration);
    _scaleTween.SetEase(ease);
}

void ResourceObjectCollectorUI::HandleCollectStarted() {
    ScaleTo(_scale, _scaleUpDuration, _scaleUpEase);
}

void ResourceObjectCollectorUI::HandleCollectEnded() {
    ISingleResourceTypeCollector* collector = Collector();
    // Paying can also end with the full amount reached. Scaling back to 1 then would replace the
    // completion tween and bring the vanishing panel back.
    if (collector && collector->IsCollected()) return;
    ScaleTo(1.0f, _scaleDownDuration, _scaleDownEase);
}

void ResourceObjectCollectorUI::HandleCollectCompleted() {
    ScaleTo(0.0f, _disappearDuration, _disappearEase);
}

struct ResourceObjectCollectorUIFields {
    static void Describe(engine::ClassBuilder<ResourceObjectCollectorUI>& c) {
        using U = ResourceObjectCollectorUI;
        c.Field("_fillImage", &U::_fillImage);
        c.Field("_resourceIcon", &U::_resourceIcon);
        c.Field("_remainingAmountText", &U::_remainingAmountText);
        c.Field("_collectingScaledObject", &U::_collectingScaledObject);
        // The defaults from here on repeat the member initialisers in the header, so a change to
        // one has to be made in both places.
        c.Field("_numberFormat", &U::_numberFormat, std::string("#.##"));
        c.Field("_fillDuration", &U::_fillDuration, 0.0f);
        c.Field("_scale", &U::_scale, 1.1f);
        c.Field("_scaleUpDuration", &U::_scaleUpDuration, 0.5f);
        c.Field("_scaleUpEase", &U::_scaleUpEase, engine::Ease::Linear);
        c.Field("_scaleDownDuration", &U::_scaleDownDuration, 0.5f);
        c.Field("_scaleDownEase", &U::_scaleDownEase, engine::Ease::Linear);
        c.Field("_disappearDuration", &U::_disappearDuration, 0.5f);
        c.Field("_disappearEase", &U::_disappearEase, engine::Ease::Linear);
    }
};

namespace {
// The comma expression performs the registration during static initialisation and yields true; the
// constant exists only to trigger it.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceObjectCollectorUI, engine::Component>(
         "ResourceObjectCollectorUI", &ResourceObjectCollectorUIFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
