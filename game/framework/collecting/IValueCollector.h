#pragma once
// A collector of an integer value: how much is asked, how much has landed, how much is on its way.

#include "engine/core/Event.h"

namespace barkeep {

class IValueCollector {
public:
    virtual ~IValueCollector() = default;

    // The first payer began; collecting stopped (last payer left, or the value was reached).
    virtual engine::Event<>& OnCollectStarted() = 0;
    virtual engine::Event<>& OnCollectEnded() = 0;
    // The value that just landed (the change of CurrentValue).
    virtual engine::Event<int>& OnValueReceived() = 0;
    // The value written to CurrentValue.
    virtual engine::Event<int>& OnCollectAmountChanged() = 0;
    virtual engine::Event<>& OnCollectCompleted() = 0;

    // Restores a saved state: the value landed so far, and whether its completion was acted on.
    virtual void Initialize(int value, bool hasInvokedCollectCompletedEvent) = 0;

    virtual int RemainingValue() const = 0;
    virtual int PendingValue() const = 0;
    virtual int NeededValue() const = 0;
    virtual int CurrentValue() const = 0;
    virtual int RemainingValueIncludingPending() const = 0;
    virtual int CurrentValueIncludingPending() const = 0;
    virtual bool IsCollectedIncludingPending() const = 0;
    virtual bool IsCollected() const = 0;
};

}  // namespace barkeep
