#pragma once
// Anything that reports a progress from 0 to 1 (zones that fill while someone stands in them).
//   ProgressBegan      progress left 0
//   ProgressCompleted  progress reached 1
//   ProgressChanged    the new progress
//   ProgressCancelled  the progress reached before it fell back to 0

#include "engine/core/Event.h"

namespace barkeep {

class IProgressEvents {
public:
    virtual ~IProgressEvents() = default;
    virtual engine::Event<>& ProgressBegan() = 0;
    virtual engine::Event<>& ProgressCompleted() = 0;
    virtual engine::Event<float>& ProgressChanged() = 0;
    virtual engine::Event<float>& ProgressCancelled() = 0;
};

}  // namespace barkeep
