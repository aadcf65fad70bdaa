#pragma once
// Reloads the application as a restart would: everything that outlives scene loads goes (the
// persistent managers under `_persistentObjectsParent`, the handler's own object and every other
// object marked to survive, such as the pools spawned once), collections spawned once may spawn
// again, the shared database is the default again, and the boot scene (build index 0) is loaded
// at once. So the next first game scene creates fresh managers and save connections, and no
// singleton of before the reload stays alive.
//
// The objects to go are deactivated at once (their routines, such as the autosave, stop and they
// get no further frame) and destroyed at the end of the frame, after the old scene's objects.
// When created, the handler registers itself as the instance and marks its object to survive.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace barkeep {

class Debug_ReloadHandler : public engine::Component {
public:
    void OnCreate() override;

    // Logged and nothing happens when no handler is loaded or its world has no scene manager.
    static void ForceReloadApplication();
    static Debug_ReloadHandler* Instance() { return _instance.Get(); }

    void SetPersistentObjectsParent(engine::SceneObject* parent);

private:
    friend struct Debug_ReloadHandlerFields;

    engine::Handle<engine::SceneObject> _persistentObjectsParent;
    static inline engine::Handle<Debug_ReloadHandler> _instance;
};

}  // namespace barkeep
