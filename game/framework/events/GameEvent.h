#pragma once
// A shared signal between things that do not know each other: code or designer events raise it,
// any number of listeners react. The asset lives for the whole run.

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace barkeep {

class GameEvent : public engine::Asset {
public:
    // Subscribers run in subscription order.
    engine::Event<> Raised;

    void Raise() { Raised.Raise(); }
};

}  // namespace barkeep
