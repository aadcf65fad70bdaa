/*
 * Switches scene objects on or off according to whether an unlockable id is open. Load applies the
 * state it finds and, for a locked id, subscribes so that ApplyUnlockedState can switch the
 * objects later; both ways meet in SetUnlockState. The lock variant asks about a second id first
 * and runs the plain load only while that id is still locked. The manager must have built its live
 * objects before Load runs, or the ids are not found and count as locked.
 */
#include "game/framework/unlockables/UnlockableObject.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/unlockables/UnlockableLockObject.h"
#include "game/framework/unlockables/UnlockableManager.h"

namespace barkeep {

namespace {
void SetActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool active) {
    // Handles that resolve to nothing are skipped, so a list may contain empty entries.
    for (const engine::Handle<engine::SceneObject>& handle : objects)
        if (engine::SceneObject* object = handle.Get()) object->SetActive(active);
}
}  // namespace

void UnlockableObject::Load() {
    const bool unlocked = UnlockableManager::IsObjectUnlocked(_unlockableId);
    SetUnlockState(unlocked, true);
    // An id already open needs no subscription, and _unlockToken then stays empty; OnDestroy
    // passes it on and the manager ignores it.
    if (!unlocked)
        _unlockToken = UnlockableManager::SubscribeToUnlockEvent(_unlockableId, this, &UnlockableObject::ApplyUnlockedState);
}

void UnlockableObject::OnDestroy() {
    UnlockableManager::UnsubscribeToUnlockEvent(_unlockableId, _unlockToken);
    _unlockToken = {};
}

void UnlockableObject::Unlock() { UnlockableManager::UnlockObject(_unlockableId); }

void UnlockableObject::ApplyUnlockedState() { SetUnlockState(true, false); }

void UnlockableObject::SetUnlockState(bool unlockState, bool loaded) {
    HandleObjectActivation(unlockState);
    // Applying the locked state raises neither designer event.
    if (!unlockState) return;
    if (loaded) OnUnlocked_Loaded.Invoke();
    else OnUnlocked_Runtime.Invoke();
}

void UnlockableObject::HandleObjectActivation(bool unlockState) {
    if (unlockState || _invertActivateActions) {
        if (_activateSelf) GetObject().SetActive(unlockState);
        SetActive(_objectsToActivate, unlockState);
    }
    // This list takes the opposite value: unlocking passes false and hides it, while the locked
    // state passes true and shows it.
    if (unlockState || _invertDeactivateActions) SetActive(_objectsToDeactivate, !unlockState);
}

// If the locking id is already open, the locked look is applied and nothing is subscribed, so
// unlocking the object's own id later does not switch it.
void UnlockableLockObject::Load() {
    if (UnlockableManager::IsObjectUnlocked(_lockedUnlockableId)) {
        HandleObjectActivation(false);
        return;
    }
    // Subscribed before the base load, so an opening of the locking id during that load is not
    // missed.
    _lockToken = UnlockableManager::SubscribeToUnlockEvent(_lockedUnlockableId, this, &UnlockableLockObject::RemoveLock);
    UnlockableObject::Load();
}

void UnlockableLockObject::OnDestroy() {
    UnlockableManager::UnsubscribeToUnlockEvent(_lockedUnlockableId, _lockToken);
    _lockToken = {};
    // The base releases the token of the object's own id.
    UnlockableObject::OnDestroy();
}

struct UnlockableObjectFields {
    static void Describe(engine::ClassBuilder<UnlockableObject>& c) {
        c.Field("_unlockableId", &UnlockableObject::_unlockableId);
        c.Field("OnUnlocked_Runtime", &UnlockableObject::OnUnlocked_Runtime);
        c.Field("OnUnlocked_Loaded", &UnlockableObject::OnUnlocked_Loaded);
        c.Field("_activateSelf", &UnlockableObject::_activateSelf, true);
        c.Field("_invertActivateActions", &UnlockableObject::_invertActivateActions, true);
        c.Field("_objectsToActivate", &UnlockableObject::_objectsToActivate);
        c.Field("_invertDeactivateActions", &UnlockableObject::_invertDeactivateActions, true);
        c.Field("_objectsToDeactivate", &UnlockableObject::_objectsToDeactivate);
        c.Method("Unlock", &UnlockableObject::Unlock);
    }
    // Describes only the added field; the class is registered with UnlockableObject as its base.
    static void DescribeLock(engine::ClassBuilder<UnlockableLockObject>& c) {
        c.Field("_lockedUnlockableId", &UnlockableLockObject::_lockedUnlockableId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UnlockableObject, engine::Component>("UnlockableObject", &UnlockableObjectFields::Describe),
     engine::Register<UnlockableLockObject, UnlockableObject>("UnlockableLockObject",
                                                             &UnlockableObjectFields::DescribeLock),
     true);
}  // namespace

}  // namespace barkeep
