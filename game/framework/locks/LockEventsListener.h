#pragma once
// Turns a lock's changes into designer events while enabled: _locked when the lock is locked
// after the change, _unlocked otherwise.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/locks/LockSO.h"

namespace barkeep {

class LockEventsListener : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::DesignerEvent<>& Locked() { return _locked; }
    engine::DesignerEvent<>& Unlocked() { return _unlocked; }
    // For listeners set up in code; takes effect at the next enable.
    void SetLock(LockSO* lock) { _lock = lock; }

private:
    friend struct LockEventsListenerFields;
    void HandleLockStateChanged();

    engine::Handle<LockSO> _lock;
    engine::DesignerEvent<> _locked;
    engine::DesignerEvent<> _unlocked;
    // The lock subscribed to at enable, so a later change of _lock still unsubscribes cleanly.
    engine::Handle<LockSO> _subscribed;
};

}  // namespace barkeep
