#pragma once
// A lock any number of holders can hold at once: locked while at least one holder keeps it.
// Holders are identities only (any object's address); the same holder may lock more than once
// and then has to unlock as often. The asset lives for the whole run, so its holders outlive
// scene loads; nothing of it is saved.
//
// LockStateChanged is raised when the first holder locks, when an unlock leaves no holder (also
// when there was none to begin with), and when ClearLock removes at least one holder.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace engine {
class SceneObject;
}

namespace barkeep {

class LockSO : public engine::Asset {
public:
    bool IsLocked() const { return !_lockers.empty(); }
    // Current holders in the order they locked.
    const std::vector<const void*>& Lockers() const { return _lockers; }
    engine::Event<>& LockStateChanged() { return _lockStateChanged; }

    void Lock(const void* locker);
    // Removes one occurrence of the holder.
    void Unlock(const void* locker);
    void ClearLock();

    // The forms designer events call, with a scene object as the holder.
    void DesignerLock(engine::SceneObject* locker) { Lock(locker); }
    void DesignerUnlock(engine::SceneObject* locker) { Unlock(locker); }

private:
    std::vector<const void*> _lockers;
    engine::Event<> _lockStateChanged;
};

}  // namespace barkeep
