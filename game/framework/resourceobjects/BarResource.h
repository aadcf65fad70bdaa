#pragma once
// A resource kind of the bar's glasses: per state, an icon and the look of a glass in it.

#include <string>
#include <vector>

#include "engine/serialize/TemplateRef.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/resources/ResourceState.h"

namespace barkeep {

struct ResourceStateData {
    ResourceState State = ResourceState::Empty;
    std::string Icon;  // sprite content path
    engine::TemplateRef VisualPrefab;
};

class BarResource : public Resource {
public:
    // The first entry of the state; empty / null when the state has none.
    const std::string& GetIcon(ResourceState state) const;
    const engine::TemplateRef* GetPrefab(ResourceState state) const;

    std::vector<ResourceStateData>& StateList() { return _stateList; }

private:
    friend struct BarResourceFields;
    const ResourceStateData* Find(ResourceState state) const;
    std::vector<ResourceStateData> _stateList;
};

}  // namespace barkeep
