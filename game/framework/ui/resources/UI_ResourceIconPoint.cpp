/*
 * Registers a rectangle as the landing point for one resource kind's reward icons while the
 * component is enabled. OnEnable stores the pair it registers, and OnDisable takes out that stored
 * pair, so calling Configure in between cannot leave the old point behind.
 */
#include "game/framework/ui/resources/UI_ResourceIconPoint.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/rewards/UI_ResourceRewardReceiveAnimation.h"

namespace barkeep {

void UI_ResourceIconPoint::OnEnable() {
    // Both parts are required. On failure the stored handles stay empty, which is how OnDisable
    // knows that it has nothing to unregister.
    if (!_resource || !_iconImage) {
        engine::Log::Error("UI_ResourceIconPoint: no resource kind or icon rectangle is set; nothing is registered",
                           this);
        return;
    }
    _registeredResource = _resource;
    _registeredRect = _iconImage;
    UI_ResourceRewardReceiveAnimation::RegisterResourceIconPoint(_resource.Get(), _iconImage.Get());
}

void UI_ResourceIconPoint::OnDisable() {
    if (_registeredResource)
        UI_ResourceRewardReceiveAnimation::UnregisterResourceIconPoint(_registeredResource.Get(), _registeredRect.Get());
    // Emptied so that a later enable that fails its check is not followed by a second
    // unregistration of the old pair.
    _registeredResource = {};
    _registeredRect = {};
}

struct UI_ResourceIconPointFields {
    static void Describe(engine::ClassBuilder<UI_ResourceIconPoint>& c) {
        c.Field("_iconImage", &UI_ResourceIconPoint::_iconImage);
        c.Field("_resource", &UI_ResourceIconPoint::_resource);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_ResourceIconPoint, engine::Component>("UI_ResourceIconPoint",
                                                               &UI_ResourceIconPointFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
