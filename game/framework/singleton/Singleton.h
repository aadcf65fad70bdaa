#pragma once
// Base of game-wide components: one process-wide instance slot per class T.
//
// Registration runs first in OnCreate: when the slot already holds a live instance, the new
// component's whole scene object is destroyed at the end of the frame and the slot is left as
// it is; otherwise the new component takes the slot. Subclasses override OnCreate, call
// Singleton<T>::OnCreate() first and carry on with their own steps, which run for a duplicate too.
// The slot is a checked handle, so an instance whose object is gone reads as absent.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace barkeep {

template <class T>
class Singleton : public engine::Component {
public:
    int ExecutionOrder() const override { return -200; }

    // The registered live instance, or nullptr.
    static T* Instance() { return _instance.Get(); }
    static bool HasInstance() { return _instance.IsAlive(); }

    void OnCreate() override { RegisterInstance(); }

protected:
    // True when this component took the slot; false for a duplicate, whose object is destroyed.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        if (T* live = _instance.Get(); live && live != self) {
            GetWorld().Destroy(GetObject());
            return false;
        }
        _instance = engine::Handle<T>(self);
        return true;
    }
    bool IsRegisteredInstance() const { return _instance.Get() == static_cast<const T*>(this); }

private:
    static inline engine::Handle<T> _instance;
};

}  // namespace barkeep
