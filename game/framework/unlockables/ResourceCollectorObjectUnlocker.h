#pragma once
// Unlocks `_unlockableId` when the collector on its scene object completes. Loaded at order 20,
// after the save handler restored the collector: a zone already paid opens its id during loading.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/boot/ILoadable.h"

namespace barkeep {

class ResourceCollectorObjectUnlocker : public engine::Component, public ILoadable {
public:
    int LoadOrder() const override { return COLLECTOR_OBJECT_UNLOCKER; }
    void Load() override;
    void OnDestroy() override;

    void SetUnlockableId(std::string id) { _unlockableId = std::move(id); }
    const std::string& UnlockableId() const { return _unlockableId; }

    // Raised by every unlocker whose zone completes during play (not for zones found paid at
    // load), with the id it opens.
    static engine::Event<const std::string&>& Bought();

private:
    friend struct ResourceCollectorObjectUnlockerFields;
    void UnlockObject();

    std::string _unlockableId;
    engine::EventToken _completedToken;
};

}  // namespace barkeep
