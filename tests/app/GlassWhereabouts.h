#pragma once
// Where a glass is in a running game, for the session tests' "no glass is lost" checks.

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/tables/SeatBase.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/stacks/ObjectStackBase.h"

namespace session_test {

inline bool StackHolds(const engine::Transform* t, const barkeep::BarResourceObject& glass) {
    const auto* stack = t->Owner().GetComponent<barkeep::ObjectStackBase<barkeep::ResourceObject>>();
    if (!stack) return false;
    const auto& list = stack->GetObjectList();
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &glass; });
}

// Where a glass is, or "" when it is nowhere it should be: every glass is back in its pool, in
// flight, in a machine, on a stack that lists it, on a seat that holds it, or in a customer's hand.
inline std::string Whereabouts(barkeep::BarResourceObject& glass) {
    if (!glass.GetObject().ActiveSelf()) return glass.HasPool() ? "pool" : "";
    if (glass.AnimationHandler().IsAnimating()) return "flight";
    if (const barkeep::BarManager* bar = barkeep::BarManager::Instance()) {
        for (const auto& machine : bar->ResourceConverters())
            if (machine && machine->ConvertingObject() == &glass) return "machine";
    }
    for (const engine::Transform* t = glass.GetTransform().Parent(); t; t = t->Parent()) {
        if (StackHolds(t, glass)) return "stack";
        if (const auto* seat = t->Owner().GetComponent<barkeep::SeatBase>(); seat && seat->ResourceObject() == &glass)
            return "seat";
        if (t->Owner().GetComponent<barkeep::CustomerBase>()) return "hand";
    }
    return "";
}

}  // namespace session_test
