#pragma once
// An unlockable object that also goes away for good once another id opens: typically the payment
// zone that sells `_lockedUnlockableId`. It shows while its own id is open and the sold id is not,
// and hides once the sold id opens; a sold id already open at load hides it and its own id is not
// consulted.

#include <string>

#include "game/framework/unlockables/UnlockableObject.h"

namespace barkeep {

class UnlockableLockObject : public UnlockableObject {
public:
    void Load() override;
    void OnDestroy() override;

    void SetLockedUnlockableId(std::string id) { _lockedUnlockableId = std::move(id); }

private:
    friend struct UnlockableObjectFields;
    void RemoveLock() { HandleObjectActivation(false); }

    std::string _lockedUnlockableId;
    engine::EventToken _lockToken;
};

}  // namespace barkeep
