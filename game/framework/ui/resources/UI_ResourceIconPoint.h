#pragma once
// A fly-in target for reward icons of one kind that is not a wallet display (a quest panel's
// reward slot, say): registered while enabled.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class UI_ResourceIconPoint : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Configure(barkeep::Resource* resource, engine::ui::RectTransform* iconImage) {
        _resource = resource;
        _iconImage = iconImage;
    }

private:
    friend struct UI_ResourceIconPointFields;
    engine::Handle<engine::ui::RectTransform> _iconImage;
    engine::Handle<barkeep::Resource> _resource;
    engine::Handle<barkeep::Resource> _registeredResource;
    engine::Handle<engine::ui::RectTransform> _registeredRect;
};

}  // namespace barkeep
