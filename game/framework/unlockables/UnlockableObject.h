#pragma once
// Binds scene objects to one unlockable id. Loaded by the scene objects loader (load order 0),
// before the level's other components are created, so a locked object is switched off before it
// ever enables and registers anywhere.
//
// With the defaults a locked object hides itself and its "activate" list and shows its
// "deactivate" list; unlocking reverses all three. With an invert flag off, the locked state
// leaves that list as the scene has it. OnUnlocked_Loaded is raised when the id is found open at
// load, OnUnlocked_Runtime when it opens during play (both after the objects are switched).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/boot/ILoadable.h"

namespace barkeep {

class UnlockableObject : public engine::Component, public ILoadable {
public:
    engine::DesignerEvent<> OnUnlocked_Runtime;
    engine::DesignerEvent<> OnUnlocked_Loaded;

    int LoadOrder() const override { return UNLOCKBLE_OBJECT; }
    void Load() override;
    void OnDestroy() override;

    // Unlocks this object's own id (for designer-bound events).
    void Unlock();

    const std::string& UnlockableId() const { return _unlockableId; }

    // Designer data, also settable from code before loading.
    void SetUnlockableId(std::string id) { _unlockableId = std::move(id); }
    void SetActivateSelf(bool activateSelf) { _activateSelf = activateSelf; }
    void SetInvertActivateActions(bool invert) { _invertActivateActions = invert; }
    void SetInvertDeactivateActions(bool invert) { _invertDeactivateActions = invert; }
    void SetObjectsToActivate(std::vector<engine::Handle<engine::SceneObject>> objects) {
        _objectsToActivate = std::move(objects);
    }
    void SetObjectsToDeactivate(std::vector<engine::Handle<engine::SceneObject>> objects) {
        _objectsToDeactivate = std::move(objects);
    }

protected:
    friend struct UnlockableObjectFields;
    virtual void ApplyUnlockedState();
    virtual void HandleObjectActivation(bool unlockState);
    virtual void SetUnlockState(bool unlockState, bool loaded);

    std::string _unlockableId;
    bool _activateSelf = true;
    bool _invertActivateActions = true;
    std::vector<engine::Handle<engine::SceneObject>> _objectsToActivate;
    bool _invertDeactivateActions = true;
    std::vector<engine::Handle<engine::SceneObject>> _objectsToDeactivate;

private:
    engine::EventToken _unlockToken;
};

}  // namespace barkeep
