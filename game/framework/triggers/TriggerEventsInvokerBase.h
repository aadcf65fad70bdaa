#pragma once
// Base of components that decide themselves when something entered or left, and raise
// parameterless enter and exit events for code subscribers.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace barkeep {

class TriggerEventsInvokerBase : public engine::Component {
public:
    engine::Event<> OnEnter;
    engine::Event<> OnExit;

protected:
    TriggerEventsInvokerBase() = default;
    void RaiseEnterEvent() {
        if (OnEnter.HasSubscribers()) OnEnter.Raise();
    }
    void RaiseExitEvent() {
        if (OnExit.HasSubscribers()) OnExit.Raise();
    }
};

}  // namespace barkeep
