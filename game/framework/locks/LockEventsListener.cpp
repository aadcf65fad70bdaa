/*
 * Passes the state changes of one lock on to two designer events. The subscription lasts from
 * enable to disable, and `_subscribed` remembers which lock it was made on.
 */
#include "game/framework/locks/LockEventsListener.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void LockEventsListener::OnEnable() {
    _subscribed = _lock;
    // Without a lock nothing is subscribed.
    if (LockSO* lock = _subscribed.Get())
        lock->LockStateChanged().Subscribe(this, &LockEventsListener::HandleLockStateChanged);
}

void LockEventsListener::OnDisable() {
    if (LockSO* lock = _subscribed.Get())
        lock->LockStateChanged().Unsubscribe(this, &LockEventsListener::HandleLockStateChanged);
    _subscribed.Reset();
}

void LockEventsListener::HandleLockStateChanged() {
    // The change carries no state, so the lock is asked again here; a lock that no longer exists
    // counts as unlocked.
    LockSO* lock = _subscribed.Get();
    if (lock && lock->IsLocked())
        _locked.Invoke();
    else
        _unlocked.Invoke();
}

struct LockEventsListenerFields {
    static void Describe(engine::ClassBuilder<LockEventsListener>& c) {
        c.Field("_lock", &LockEventsListener::_lock);
        c.Field("_locked", &LockEventsListener::_locked);
        c.Field("_unlocked", &LockEventsListener::_unlocked);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<LockEventsListener, engine::Component>("LockEventsListener", &LockEventsListenerFields::Describe);
    return true;
}();
}  // namespace

}  // namespace barkeep
