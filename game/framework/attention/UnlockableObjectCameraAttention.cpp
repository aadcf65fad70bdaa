/*
 * Queues a camera shot of an unlockable object at the moment it is unlocked. Load resolves the id
 * and subscribes to that id's unlock event unless it is already unlocked; the event, or OnStart
 * when so configured, leads through OnObjectUnlocked to Enqueue, which hands the settings to the
 * attention camera. OnDestroy ends the subscription with the id and token that Load left behind.
 */
#include "game/framework/attention/UnlockableObjectCameraAttention.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/attention/AttentionCamera.h"
#include "game/framework/delayed/DelayedAction.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "game/framework/unlockables/UnlockableObject.h"

namespace barkeep {

// Looks for the UnlockableObject only while the id is empty, then keeps the result; an id set
// beforehand wins.
const std::string& UnlockableObjectCameraAttention::UnlockableId() {
    if (_unlockableId.empty())
        if (const UnlockableObject* unlockable = GetObject().GetComponent<UnlockableObject>())
            _unlockableId = unlockable->UnlockableId();
    return _unlockableId;
}

void UnlockableObjectCameraAttention::Load() {
    const std::string& id = UnlockableId();
    if (id.empty()) {
        VaskelLogger::LogError("UnlockableObjectCameraAttention: no unlockable id is set or found", this);
        return;
    }
    if (UnlockableManager::IsObjectUnlocked(id)) {
        _subscribed = false;
        return;
    }
    _token = UnlockableManager::SubscribeToUnlockEvent(id, this, &UnlockableObjectCameraAttention::OnObjectUnlocked);
    _subscribed = static_cast<bool>(_token);
}

void UnlockableObjectCameraAttention::OnStart() {
    // Does not ask whether the object is unlocked, so the shot also plays for one that Load found
    // open.
    if (_playOnStart) OnObjectUnlocked();
}

void UnlockableObjectCameraAttention::OnDestroy() {
    // Reads the stored id directly, since Load has already resolved it; it must still be the id
    // subscribed with.
    if (_subscribed) UnlockableManager::UnsubscribeToUnlockEvent(_unlockableId, _token);
    _subscribed = false;
}

void UnlockableObjectCameraAttention::OnObjectUnlocked() {
    if (!_waitOneFrame) {
        Enqueue();
        return;
    }
    // The object may be destroyed before the next update, so the lambda holds a handle and not a
    // raw `this`.
    engine::Handle<UnlockableObjectCameraAttention> self(this);
    DelayedAction::ExecuteOnNextUpdate([self] {
        if (UnlockableObjectCameraAttention* live = self.Get()) live->Enqueue();
    });
}

void UnlockableObjectCameraAttention::Enqueue() {
    AttentionCamera* camera = AttentionCamera::Instance();
    if (!camera) {
        VaskelLogger::LogError("UnlockableObjectCameraAttention: there is no attention camera in the scene", this);
        return;
    }
    camera->EnqueueAttentionTarget(_attentionCameraSettings);
}

struct UnlockableObjectCameraAttentionFields {
    static void Describe(engine::ClassBuilder<UnlockableObjectCameraAttention>& c) {
        using U = UnlockableObjectCameraAttention;
        c.Field("_attentionCameraSettings", &U::_attentionCameraSettings);
        c.Field("_waitOneFrame", &U::_waitOneFrame, false);
        c.Field("_playOnStart", &U::_playOnStart, false);
        c.Field("_unlockableId", &U::_unlockableId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UnlockableObjectCameraAttention, engine::Component>(
         "UnlockableObjectCameraAttention", &UnlockableObjectCameraAttentionFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
