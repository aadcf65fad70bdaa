/*
 * Keeps the list of holders and raises the change event when the lock closes or is left without
 * holders.
 */
#include "game/framework/locks/LockSO.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void LockSO::Lock(const void* locker) {
    _lockers.push_back(locker);
    // The holder is added first, so listeners already see the lock as locked. Further holders
    // raise nothing.
    if (_lockers.size() == 1) _lockStateChanged.Raise();
}

void LockSO::Unlock(const void* locker) {
    auto it = std::find(_lockers.begin(), _lockers.end(), locker);
    if (it != _lockers.end()) _lockers.erase(it);
    if (_lockers.empty()) _lockStateChanged.Raise();
}

void LockSO::ClearLock() {
    if (_lockers.empty()) return;
    _lockers.clear();
    _lockStateChanged.Raise();
}

BARKEEP_REGISTER_CLASS(LockSO, engine::Asset) {
    c.Method("DesignerLock", &LockSO::DesignerLock);
    c.Method("DesignerUnlock", &LockSO::DesignerUnlock);
    c.Method("ClearLock", &LockSO::ClearLock);
}

}  // namespace barkeep
