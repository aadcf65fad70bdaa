/*
 * Listens to the payment collector found in its parents and turns its missing-resource reports
 * into warnings. Each report goes through HandleMissingResource to Add or Remove, which keep
 * _warningDisplays as the list of handlers being warned. That list also drives the shared image:
 * the colour tweens to the warning colour when the list stops being empty and back when it
 * empties. The shake restarts for each newly warned handler.
 */
#include "game/framework/collecting/ResourceObjectCollectorUI_NoResourceWarning.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/collecting/ISingleResourceTypeCollector.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

// The image's colour at the time of the call becomes the colour restored later, so call this while
// the image is not tinted by a warning.
void ResourceObjectCollectorUI_NoResourceWarning::Configure(engine::Transform* shakeTransform,
                                                            engine::ui::Image* warningColoredImage,
                                                            const engine::Color& warningOutlineColor,
                                                            const ObjectShakeTweenSettings& shakeSettings) {
    _shakeTransform = shakeTransform;
    _warningColoredImage = warningColoredImage;
    _warningOutlineColor = warningOutlineColor;
    _shakeSettings = shakeSettings;
    if (const engine::ui::Image* image = _warningColoredImage.Get()) _normalOutlineColor = image->GetColor();
}

void ResourceObjectCollectorUI_NoResourceWarning::OnCreate() {
    if (const engine::ui::Image* image = _warningColoredImage.Get()) _normalOutlineColor = image->GetColor();
    // The interface is not itself an engine component, so the cast finds the component behind it
    // for the handle to hold. A null collector casts to null, so the one check below covers both
    // cases.
    auto* collector = GetObject().GetComponentInParent<ISingleResourceTypeCollector>();
    auto* component = dynamic_cast<engine::Component*>(collector);
    if (!component) {
        engine::Log::Error("ResourceObjectCollectorUI_NoResourceWarning: no payment collector in the parents",
                           this);
        return;
    }
    _collector = component;
    _missingToken = collector->ObjectAddedOrRemovedWithMissingResource().Subscribe(
        *this, [this](engine::SceneObject* object, bool added) { HandleMissingResource(object, added); });
    _subscribed = true;
}

// Casts back from the stored component to the interface on each call. The result is null once the
// collector is destroyed or when none was found at creation, so callers check it.
ISingleResourceTypeCollector* ResourceObjectCollectorUI_NoResourceWarning::Collector() const {
    return dynamic_cast<ISingleResourceTypeCollector*>(_collector.Get());
}

void ResourceObjectCollectorUI_NoResourceWarning::HandleMissingResource(engine::SceneObject* object,
                                                                        bool added) {
    if (!object) return;
    UI_NotificationDisplayHandler* handler = object->GetComponent<UI_NotificationDisplayHandler>();
    if (!handler) return;
    if (added)
        Add(*handler);
    else
        Remove(*handler);
}

void ResourceObjectCollectorUI_NoResourceWarning::Add(UI_NotificationDisplayHandler& handler) {
    // A handler already in the list is left alone, so a repeated report neither restarts the shake
    // nor adds a second entry that one Remove would leave behind.
    if (std::find(_warningDisplays.begin(), _warningDisplays.end(),
                  engine::Handle<UI_NotificationDisplayHandler>(handler)) != _warningDisplays.end())
        return;
    if (engine::Transform* shake = _shakeTransform.Get()) {
        _shakeTween.Kill(true);  // back to the rest position before shaking again
        _shakeTween = _shakeSettings.CreateTween(*shake);
    }
    const ISingleResourceTypeCollector* collector = Collector();
    handler.ShowResourceMissingWarning(collector ? collector->Resource() : nullptr);
    // Taken before the insertion, since only the step from no handlers to one starts the colour
    // tween. With a second handler the list goes from 1 to 2 and the image keeps its colour or its
    // running tween.
    const bool wasEmpty = _warningDisplays.empty();
    _warningDisplays.emplace_back(handler);
    if (wasEmpty) TweenColor(_warningOutlineColor);
}

void ResourceObjectCollectorUI_NoResourceWarning::Remove(UI_NotificationDisplayHandler& handler) {
    auto it = std::find(_warningDisplays.begin(), _warningDisplays.end(),
                        engine::Handle<UI_NotificationDisplayHandler>(handler));
    // A removal for a handler that was not warned, or whose warning OnDisable already cleared,
    // ends here.
    if (it == _warningDisplays.end()) return;
    handler.HideResourceMissingWarning();
    _warningDisplays.erase(it);
    if (_warningDisplays.empty()) TweenColor(_normalOutlineColor);
}

void ResourceObjectCollectorUI_NoResourceWarning::OnDisable() {
    // Remembered before the list is cleared, so disabling with no warnings showing leaves the
    // image's colour alone.
    const bool hadAny = !_warningDisplays.empty();
    for (const auto& entry : _warningDisplays)
        if (UI_NotificationDisplayHandler* handler = entry.Get()) handler->HideResourceMissingWarning();
    _warningDisplays.clear();
    if (hadAny) TweenColor(_normalOutlineColor);
}

void ResourceObjectCollectorUI_NoResourceWarning::OnDestroy() {
    // The handle gives null if the collector was destroyed first, and _subscribed is false if
    // OnCreate found none; in both cases there is nothing to unsubscribe from.
    if (ISingleResourceTypeCollector* collector = Collector(); collector && _subscribed)
        collector->ObjectAddedOrRemovedWithMissingResource().Unsubscribe(_missingToken);
    _subscribed = false;
    _shakeTween.Kill();
    _colorTween.Kill();
}

void ResourceObjectCollectorUI_NoResourceWarning::TweenColor(const engine::Color& color) {
    engine::ui::Image* image = _warningColoredImage.Get();
    if (!image) return;
    // Ends the previous colour tween first, or two tweens would write different colours to the
    // same image.
    _colorTween.Kill();
    // A duration of zero or less skips the tween system, and the colour is then set at once. The
    // same happens when no tween system is returned.
    engine::tween::TweenSystem* tweens = _shakeSettings.Duration > 0.0f
                                             ? RequireTweens("ResourceObjectCollectorUI_NoResourceWarning")
                                             : nullptr;
    if (!tweens) {
        image->SetColor(color);
        return;
    }
    // The callbacks hold a copy of the image handle and not this component, so if the image is
    // destroyed during the tween the getter returns white and the setter does nothing.
    engine::Handle<engine::ui::Image> handle = _warningColoredImage;
    _colorTween = tweens->To(
        [handle] {
            const engine::ui::Image* i = handle.Get();
            return i ? i->GetColor() : engine::Color::White();
        },
        [handle](engine::Color c) {
            if (engine::ui::Image* i = handle.Get()) i->SetColor(c);
        },
        color, _shakeSettings.Duration);
}

// A friend of the component, so it can name the private fields it registers.
struct ResourceObjectCollectorUI_NoResourceWarningFields {
    static void Describe(engine::ClassBuilder<ResourceObjectCollectorUI_NoResourceWarning>& c) {
        using W = ResourceObjectCollectorUI_NoResourceWarning;
        c.Field("_shakeTransform", &W::_shakeTransform);
        c.Field("_shakeSettings", &W::_shakeSettings);
        c.Field("_warningColoredImage", &W::_warningColoredImage);
        c.Field("_warningOutlineColor", &W::_warningOutlineColor, engine::Color::Red());
    }
};

namespace {
// The comma expression runs the registration during static initialisation and then yields true;
// the constant exists only to make that happen.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceObjectCollectorUI_NoResourceWarning, engine::Component>(
         "ResourceObjectCollectorUI_NoResourceWarning",
         &ResourceObjectCollectorUI_NoResourceWarningFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
