/*
 * Finds the icon and prefab of a glass kind by a linear search of its state list, and describes
 * those fields for serialization.
 */
#include "game/framework/resourceobjects/BarResource.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

const ResourceStateData* BarResource::Find(ResourceState state) const {
    // With two entries for one state the earlier wins. The pointer returned refers into the
    // vector, so adding or removing entries can invalidate it.
    for (const auto& entry : _stateList)
        if (entry.State == state) return &entry;
    return nullptr;
}

const std::string& BarResource::GetIcon(ResourceState state) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    const ResourceStateData* entry = Find(state);
    return entry ? entry->Icon : kNone;
}

const engine::TemplateRef* BarResource::GetPrefab(ResourceState state) const {
    const ResourceStateData* entry = Find(state);
    return entry ? &entry->VisualPrefab : nullptr;
}

struct BarResourceFields {
    static void Describe(engine::ClassBuilder<BarResource>& c) { c.Field("_stateList", &BarResource::_stateList); }
};

BARKEEP_REGISTER_RECORD(ResourceStateData) {
    c.Field("State", &ResourceStateData::State, ResourceState::Empty);
    c.Field("Icon", &ResourceStateData::Icon);
    c.Field("VisualPrefab", &ResourceStateData::VisualPrefab);
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BarResource, Resource>("BarResource", &BarResourceFields::Describe), true);
}  // namespace

}  // namespace barkeep
