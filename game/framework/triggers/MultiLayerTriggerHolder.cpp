/*
 * Builds one copy of a template per selected layer when the component is created, and later
 * switches those copies on or off together. The map filled by OnCreate is what EnableTriggers
 * works through.
 */
#include "game/framework/triggers/MultiLayerTriggerHolder.h"

#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void MultiLayerTriggerHolder::OnCreate() {
    _layerTriggerObjects.clear();
    // Tested before the template, so an empty mask needs no template and logs no error.
    if (_layerMask.value == 0) return;
    if (!_layerTriggerPrefab) {
        VaskelLogger::LogError("MultiLayerTriggerHolder: _layerTriggerPrefab is not set; no layer triggers created", this);
        return;
    }
    // The extra level matters to GetComponentInParent, which climbs exactly two parents: from the
    // copy to this holder, then to the owner.
    engine::SceneObject& holder = GetWorld().CreateObject("LayerTriggersHolder", &GetTransform());
    _layerTriggersParent = holder.GetTransform();
    // Covers layers 0 to 31. A mask holding layers 3 and 7 gives two copies, stored under keys 3
    // and 7.
    for (int layer = 0; layer < 32; ++layer) {
        if (!_layerMask.Contains(layer)) continue;
        engine::SceneObject* copy = engine::Instantiate(_layerTriggerPrefab, &holder.GetTransform());
        if (!copy) continue;  // Instantiate logged why
        copy->SetLayer(layer);
        _layerTriggerObjects[layer] = copy;
    }
}

void MultiLayerTriggerHolder::EnableTriggers(bool enable) {
    // A handle that no longer yields an object is skipped.
    for (auto& [layer, handle] : _layerTriggerObjects)
        if (engine::SceneObject* object = handle.Get()) object->SetActive(enable);
}

struct MultiLayerTriggerHolderFields {
    static void Describe(engine::ClassBuilder<MultiLayerTriggerHolder>& c) {
        c.Field("_layerMask", &MultiLayerTriggerHolder::_layerMask);
        c.Field("_layerTriggerPrefab", &MultiLayerTriggerHolder::_layerTriggerPrefab);
        c.Method("EnableTriggers", &MultiLayerTriggerHolder::EnableTriggers);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<MultiLayerTriggerHolder, engine::Component>("MultiLayerTriggerHolder",
                                                                  &MultiLayerTriggerHolderFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
