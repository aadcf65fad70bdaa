/*
 * Keeps a zone's carriers as handles, so a carrier destroyed inside leaves a dead entry that the
 * queries pass over instead of a dangling pointer.
 */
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
    // The carrier is still listed while it is told, so its reaction sees the list as it was before
    // the exit.
    carrier->ActionOnExitTrigger();
    // The reaction may have changed the list; remove by identity again.
    it = std::find(_carriers.begin(), _carriers.end(), engine::Handle<ResourceCarrierBase>(carrier));
    if (it != _carriers.end()) _carriers.erase(it);
    return true;
}

bool CarrierZoneMembers::Empty() const {
    // Dead entries do not count: a list holding one destroyed carrier is empty here, though List()
    // still has size 1.
    return std::none_of(_carriers.begin(), _carriers.end(), [](const auto& h) { return h.IsAlive(); });
}

void CarrierZoneMembers::ByPriorityDescending(std::vector<ResourceCarrierBase*>& ordered) const {
    ordered.clear();
    for (const auto& h : _carriers)
        if (ResourceCarrierBase* c = h.Get()) ordered.push_back(c);
    // Stable insertion sort: a zone holds a handful of carriers, and no buffer is taken.
    for (size_t i = 1; i < ordered.size(); ++i)
        for (size_t j = i; j > 0 && ordered[j]->Priority() > ordered[j - 1]->Priority(); --j)
            std::swap(ordered[j], ordered[j - 1]);
}

}  // namespace barkeep
