#pragma once
// The pointing-finger hint: Activate shows the finger animation and pulses the highlighted
// button's scale back and forth forever; Deactivate hides the finger, stops the pulse and puts
// the button back at scale (1, 1, 1).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class PointerClickerActivator : public engine::Component {
public:
    void Activate();
    void Deactivate();

    void Configure(engine::SceneObject* finger, engine::Transform* button, const ObjectScaleTweenSettings& settings);

private:
    friend struct UiBlocksFields;
    engine::Handle<engine::SceneObject> _fingerClickAnimation;
    engine::TransformRef _buttonTransform;
    ObjectScaleTweenSettings _buttonScaleSettings;
};

}  // namespace barkeep
