#pragma once
// The warning of a single-resource payment zone while a payer in it lacks the asked resource.
// A payer reported missing the resource whose object carries a notification display handler
// gets the handler's "not enough" warning for the resource (once, until it is reported again as
// removed); _shakeTransform shakes and _warningColoredImage tweens to _warningOutlineColor over
// the shake's duration. When the last warned handler is removed the colour tweens back to the
// image's colour at creation. Disabling hides every warning and restores the colour.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "game/framework/ui/blocks/UI_NotificationDisplayHandler.h"

namespace engine {
class SceneObject;
}

namespace barkeep {

class ISingleResourceTypeCollector;

class ResourceObjectCollectorUI_NoResourceWarning : public engine::Component {
public:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    ISingleResourceTypeCollector* Collector() const;
    // The handlers now showing the warning, in the order they were warned.
    const std::vector<engine::Handle<UI_NotificationDisplayHandler>>& WarningDisplays() const {
        return _warningDisplays;
    }

    // For warnings set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::Transform* shakeTransform, engine::ui::Image* warningColoredImage,
                   const engine::Color& warningOutlineColor, const ObjectShakeTweenSettings& shakeSettings);

private:
    friend struct ResourceObjectCollectorUI_NoResourceWarningFields;
    void HandleMissingResource(engine::SceneObject* object, bool added);
    void Add(UI_NotificationDisplayHandler& handler);
    void Remove(UI_NotificationDisplayHandler& handler);
    void TweenColor(const engine::Color& color);

    engine::TransformRef _shakeTransform;
    ObjectShakeTweenSettings _shakeSettings;
    engine::Handle<engine::ui::Image> _warningColoredImage;
    engine::Color _warningOutlineColor = engine::Color::Red();
    std::vector<engine::Handle<UI_NotificationDisplayHandler>> _warningDisplays;
    // The collector component, held by handle so a destroyed zone is never called.
    engine::Handle<engine::Component> _collector;
    engine::Color _normalOutlineColor = engine::Color::White();

    engine::tween::Tween _shakeTween;
    engine::tween::Tween _colorTween;
    bool _subscribed = false;
    engine::EventToken _missingToken;
};

}  // namespace barkeep
