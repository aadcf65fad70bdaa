#include "game/bar/resourcing/CarrierZoneMembers.h"

#include <algorithm>

namespace barkeep {

bool CarrierZoneMembers::Enter(engine::SceneObject* object) {
    ResourceCarrierBase* carrier = object ? object->GetComponent<ResourceCarrierBase>() : nullptr;
    if (!carrier) return false;
    _carriers.emplace_back(carrier);
    return true;
}

bool CarrierZoneMembers::Exit(engine::SceneObject* object) {
    ResourceCarrierBase* carrier = object ? object->GetComponent<ResourceCarrierBase>() : nullptr;
    if (!carrier) return false;
    auto it = std::find(_carriers.begin(), _carriers.end(), engine::Handle<ResourceCarrierBase>(carrier));
    if (it == _carriers.end()) return false;
    carrier->ActionOnExitTrigger();
    // The reaction may have changed the list; remove by identity again.
    it = std::find(_carriers.begin(), _carriers.end(), engine::Handle<ResourceCarrierBase>(carrier));
    if (it != _carriers.end()) _carriers.erase(it);
    return true;
}

bool CarrierZoneMembers::Empty() const {
    return std::none_of(_carriers.begin(), _carriers.end(), [](const auto& h) { return h.IsAlive(); });
}

std::vector<ResourceCarrierBase*> CarrierZoneMembers::ByPriorityDescending() const {
    std::vector<ResourceCarrierBase*> ordered;
    ordered.reserve(_carriers.size());
    for (const auto& h : _carriers)
        if (ResourceCarrierBase* c = h.Get()) ordered.push_back(c);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ResourceCarrierBase* a, const ResourceCarrierBase* b) { return a->Priority() > b->Priority(); });
    return ordered;
}

}  // namespace barkeep
