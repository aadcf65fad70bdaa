/*
 * Drives a dance floor from a float asset. OnEnable subscribes to the asset's change event and
 * then feeds its present value through OnValueChange, so start-up and later changes share one
 * path. OnDisable ends the subscription through _listened and _token, which OnEnable filled.
 */
#include "game/bar/dance/Dancer.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

// Replaces the whole set of lights. It does not move a running subscription: a new value asset is
// listened to from the next OnEnable.
void Dancer::Configure(FloatAsset* value, engine::SceneObject* objectToAppear, std::vector<engine::Animator*> lights) {
    _floatAssetToCheckOnDance = value;
    _objectToAppearOnDance = objectToAppear;
    _lightAnimators.clear();
    for (engine::Animator* a : lights) _lightAnimators.emplace_back(a);
}

void Dancer::OnEnable() {
    FloatAsset* value = _floatAssetToCheckOnDance.Get();
    if (!value) {
        engine::Log::Error("Dancer: no value to watch (_floatAssetToCheckOnDance); the floor never dances", this);
        return;
    }
    // Remembers the asset actually subscribed to, so OnDisable unsubscribes from that one even if
    // Configure has since put another in the field.
    _listened = value;
    _token = value->ValueChanged().Subscribe(*this, [this](float v) { OnValueChange(v); });
    OnValueChange(value->Value());
}

void Dancer::OnDisable() {
    if (FloatAsset* value = _listened.Get()) value->ValueChanged().Unsubscribe(_token);
    _listened.Reset();
    _token = {};
}

// Without an object nothing happens at all, the lights included.
void Dancer::OnValueChange(float value) {
    engine::SceneObject* object = _objectToAppearOnDance.Get();
    if (!object) return;
    const bool dancing = value > 0.0f;
    if (object->ActiveSelf() != dancing) object->SetActive(dancing);
    if (!dancing) return;
    // Range(0, 2) gives 0 or 1, and 1 means true. Lights whose handle is empty are skipped.
    for (const auto& h : _lightAnimators)
        if (engine::Animator* light = h.Get()) light->SetBool(kPlaySecond, engine::Random::Range(0, 2) == 1);
}

struct DancerFields {
    static void Describe(engine::ClassBuilder<Dancer>& c) {
        c.Field("_floatAssetToCheckOnDance", &Dancer::_floatAssetToCheckOnDance);
        c.Field("_objectToAppearOnDance", &Dancer::_objectToAppearOnDance);
        c.Field("_lightAnimators", &Dancer::_lightAnimators);
        c.Method("OnValueChange", &Dancer::OnValueChange);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Dancer, engine::Component>("Dancer", &DancerFields::Describe), true);
}  // namespace

}  // namespace barkeep
