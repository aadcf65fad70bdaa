#pragma once
// Shows an unlockable object with the attention camera when it is bought during play. Loaded
// after the unlockable objects (load order 5): an object already open at load is never shown;
// otherwise it waits for its id's unlock and then queues its shot (on the next frame with
// `_waitOneFrame`, so the object is in place first). The id is that of the UnlockableObject on
// the same object unless set.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/attention/AttentionCameraSettings.h"
#include "game/framework/boot/ILoadable.h"

namespace barkeep {

class UnlockableObjectCameraAttention : public engine::Component, public ILoadable {
public:
    int LoadOrder() const override { return AFTER_UNLOCKABLE_OBJECT; }
    void Load() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnObjectUnlocked();
    AttentionCameraSettings& Settings() { return _attentionCameraSettings; }
    void SetUnlockableId(std::string id) { _unlockableId = std::move(id); }

private:
    friend struct UnlockableObjectCameraAttentionFields;
    const std::string& UnlockableId();
    void Enqueue();

    AttentionCameraSettings _attentionCameraSettings;
    bool _waitOneFrame = false;
    bool _playOnStart = false;
    bool _subscribed = false;
    std::string _unlockableId;
    engine::EventToken _token;
};

}  // namespace barkeep
