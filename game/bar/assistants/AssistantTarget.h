#pragma once
// Whether a job's target can still be worked with: alive, enabled and on an active object (a
// switched-off machine or table is out of the bar manager's lists too).

#include "engine/core/Handle.h"

namespace barkeep {

template <class T>
T* UsableTarget(const engine::Handle<T>& target) {
    T* t = target.Get();
    return t && t->IsActiveAndEnabled() ? t : nullptr;
}

}  // namespace barkeep
