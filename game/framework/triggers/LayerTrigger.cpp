/*
 * Forwards physics trigger callbacks as enter and exit events, passing on the collider's object
 * when its layer is in the mask.
 */
#include "game/framework/triggers/LayerTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

// The mask is read at each callback, so a change through SetTriggerLayerMask applies from the next
// enter or exit.
void LayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (_triggerLayerMask.Contains(other.Layer())) OnEnter.Raise(&other.GetObject());
}

void LayerTrigger::OnTriggerExit(engine::Collider& other) {
    if (_triggerLayerMask.Contains(other.Layer())) OnExit.Raise(&other.GetObject());
}

struct LayerTriggerFields {
    static void Describe(engine::ClassBuilder<LayerTrigger>& c) {
        c.Field("_triggerLayerMask", &LayerTrigger::_triggerLayerMask, engine::LayerMask{1});
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LayerTrigger, engine::Component>("LayerTrigger", &LayerTriggerFields::Describe), true);
}  // namespace

}  // namespace barkeep
