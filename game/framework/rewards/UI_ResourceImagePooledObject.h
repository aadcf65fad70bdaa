#pragma once
// One flying reward icon: a pooled UI image keyed by its resource kind, showing the kind's icon.
// Its pool places it under the icons' parent rectangle when it is made; each release puts it
// back there, inactive, at scale 1 and without rotation.

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/pools/PooledObject.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class UI_ResourceImagePooledObject : public KeyedPooledObject<barkeep::Resource> {
public:
    // Shows the kind's icon.
    void InitializeWithKey(barkeep::Resource* key) override;
    void Despawn() override;

    // Shows or hides the image (the object stays active).
    void SetVisible(bool show);
    bool IsVisible() const;

    // Where the icon lives while free; set by the pool when the icon is made.
    void SetOriginalParent(engine::ui::RectTransform* parent);
    engine::ui::RectTransform* OriginalParent() const { return _originalParent.Get(); }
    engine::ui::Image* Image() const { return _image.Get(); }

private:
    friend struct UI_ResourceImagePooledObjectFields;
    engine::Handle<engine::ui::Image> _image;
    engine::Handle<engine::ui::RectTransform> _originalParent;
};

}  // namespace barkeep
