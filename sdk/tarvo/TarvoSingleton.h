#pragma once
// Base of the SDK's lazily made components: the first read of Instance() makes a scene object
// named "<T::kTypeName> (singleton)" in the current world, adds T to it and keeps it across
// scene loads; later reads give the same component while it lives. One whose object is already
// being destroyed (a restart in place) counts as gone, so the new boot gets a fresh one.
// Creation calls AwakeImpl().

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

template <class T>
class TarvoSingleton : public engine::Component {
public:
    static T& Instance() {
        if (T* live = instance_.Get(); live && !live->GetObject().IsDestroyPending()) return *live;
        engine::World& world = engine::World::Current();
        engine::SceneObject& object = world.CreateObject(std::string(T::kTypeName) + " (singleton)");
        world.MarkSurviving(object);
        T& component = object.AddComponent<T>();
        instance_ = engine::Handle<T>(&component);
        return component;
    }
    static bool HasInstance() {
        const T* live = instance_.Get();
        return live && !live->GetObject().IsDestroyPending();
    }

    void OnCreate() override { AwakeImpl(); }

protected:
    virtual void AwakeImpl() {}

private:
    static inline engine::Handle<T> instance_;
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
