#pragma once
// What the payment-zone save handler and unlocker need of the collector on their scene object:
// the completion event, restoring a saved state, and the collected value. A value collector
// implements it next to its own interface.

#include "engine/core/Event.h"

namespace barkeep {

class ICollectorProgress {
public:
    virtual ~ICollectorProgress() = default;

    // Raised when the asked amount is reached.
    virtual engine::Event<>& CollectCompletedEvent() = 0;
    // Restores a saved value without events; a zone completed but not acted on
    // (hasInvokedCollectCompletedEvent false) completes again on the next frame.
    virtual void Initialize(int value, bool hasInvokedCollectCompletedEvent) = 0;
    // Value in flight counts as paid.
    virtual int CurrentValueIncludingPending() const = 0;
    virtual bool IsCollected() const = 0;
};

}  // namespace barkeep
