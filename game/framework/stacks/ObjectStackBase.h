#pragma once
// A stack of objects under the stack's transform: index 0 at the bottom, the last at the top.
// Objects are received at the top and normally taken from the top (last in, first out). The
// layout (a slot's local position and Euler rotation per index) is the subclass's.
//
// GetObject() here is the stack's "give the top object"; it hides Component::GetObject(), so
// stack code reaches its scene object through GetTransform().Owner().
//
// The list keeps checked handles: an object destroyed behind the stack's back is dropped when
// it is reached, never handed out.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/stacks/ITransformHolder.h"
#include "game/framework/stacks/ObjectStackInterfaces.h"

namespace barkeep {

class Resource;

template <class T>
class ObjectStackBase : public engine::Component, public IObjectSource<T>, public virtual IObjectReceiver<T> {
public:
    engine::Event<T*>& OnGiveObject() override { return _onGiveObject; }
    engine::Event<const std::vector<T*>&>& OnGiveObjects() { return _onGiveObjects; }
    engine::Event<T*>& ObjectReceived() override { return _objectReceived; }

    // Empties the stack; OnGiveObjects gets every object (bottom to top), OnGiveObject nothing.
    virtual std::vector<T*> GetEveryObject() {
        std::vector<T*> objects;
        objects.reserve(_objectList.size());
        for (const auto& h : _objectList)
            if (T* o = h.Get()) objects.push_back(o);
        _objectList.clear();
        RaiseGiveObjectsEvent(objects);
        return objects;
    }
    T* GetObject() override = 0;
    // Not supported by every stack kind: the base logs an error and gives nothing.
    virtual T* GetObject(int /*index*/) {
        engine::Log::Error("GetObject(int index) is not supported by Object Stack of type " + engine::FullName(*this),
                           this);
        return nullptr;
    }
    bool HasObject() const override { return !_objectList.empty(); }

    // Places each object in its slot at once (no travel, no notification) and appends it.
    virtual void InitializeWithObjects(const std::vector<T*>& objects) {
        for (T* object : objects) {
            if (!object) continue;
            object->Transform().SetParent(&GetTransform(), true);
            InitializeObjectPositionAndRotation(*object, ObjectCount());
            _objectList.emplace_back(object);
        }
    }
    virtual void RaiseGiveObjectsEvent(const std::vector<T*>& objects) { _onGiveObjects.Raise(objects); }
    virtual void RaiseGiveObjectEvent(T* object) { _onGiveObject.Raise(object); }

    // Appends and raises ObjectReceived; a missing object is ignored.
    void ReceiveObject(T* object) override {
        if (!object) return;
        _objectList.emplace_back(object);
        _objectReceived.Raise(object);
    }

    virtual glm::vec3 GetNextObjectPosition() { return GetObjectPosition(ObjectCount()); }
    virtual glm::vec3 GetNextObjectRotation() { return GetObjectRotation(ObjectCount()); }
    virtual glm::vec3 GetObjectPosition(int index) = 0;
    // The mesh-height stacks read the slot step from `resource`; others ignore it.
    virtual glm::vec3 GetObjectPositionForDebug(int index, const Resource* /*resource*/) {
        return GetObjectPosition(index);
    }
    // Local Euler angles in degrees.
    virtual glm::vec3 GetObjectRotation(int index) = 0;
    virtual void InitializeObjectPositionAndRotation(T& object, int index) {
        engine::Transform& t = object.Transform();
        t.SetLocalPosition(GetObjectPosition(index));
        t.SetLocalEulerAngles(GetObjectRotation(index));
    }

    glm::vec3 TopObjectPosition() { return GetObjectPosition(_objectList.empty() ? 0 : ObjectCount() - 1); }
    const std::vector<engine::Handle<T>>& GetObjectList() const { return _objectList; }
    int ObjectCount() const { return static_cast<int>(_objectList.size()); }

protected:
    // The object at an index, or nullptr when it is gone (destroyed behind the stack's back).
    T* At(int index) const {
        return index >= 0 && index < ObjectCount() ? _objectList[static_cast<size_t>(index)].Get() : nullptr;
    }
    // Removes and returns the entry at an index (nullptr when it was gone).
    T* RemoveAt(int index) {
        T* object = At(index);
        _objectList.erase(_objectList.begin() + index);
        return object;
    }

    std::vector<engine::Handle<T>> _objectList;

private:
    engine::Event<T*> _onGiveObject;
    engine::Event<const std::vector<T*>&> _onGiveObjects;
    engine::Event<T*> _objectReceived;
};

}  // namespace barkeep
