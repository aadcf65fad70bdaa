#pragma once
// The dance floor coming alive: while the watched value is above 0 the object (dancers, lamps)
// is shown and, at each positive change, every light animator's "PlaySecond" is set to true or
// false with equal chance, each drawn on its own; at 0 or below the object hides and the lights
// keep their show. It listens to the value while enabled, and on enabling applies the value it
// finds, so a floor bought (or loaded) while the value is already positive comes on at once.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/values/ValueAssets.h"

namespace barkeep {

class Dancer : public engine::Component {
public:
    static constexpr const char* kPlaySecond = "PlaySecond";

    void OnEnable() override;
    void OnDisable() override;
    void OnValueChange(float value);

    void Configure(FloatAsset* value, engine::SceneObject* objectToAppear, std::vector<engine::Animator*> lights);

private:
    friend struct DancerFields;

    engine::Handle<FloatAsset> _floatAssetToCheckOnDance;
    engine::Handle<engine::SceneObject> _objectToAppearOnDance;
    std::vector<engine::Handle<engine::Animator>> _lightAnimators;
    engine::Handle<FloatAsset> _listened;
    engine::EventToken _token;
};

}  // namespace barkeep
