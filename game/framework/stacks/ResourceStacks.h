#pragma once
// The stacks of resource objects used in scenes.
//
// Mesh-height columns step by the mesh height of the kind of the bottom object (every slot at
// the starting offset while empty); _objectOffset is not used.
//
// MultiColumnResourceStack limits what is visible: once it holds _visibleCapacity objects,
// a received object adds its value to the bottom object, travels to a slot of the top layer
// and goes back to its pool when it arrives (receive-began and receive-completed are raised
// for it, ObjectReceived is not, and it never joins the list). So a money pile stops growing
// while its value keeps growing in the bottom object.

#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/stacks/MultiColumnStack.h"
#include "game/framework/stacks/ShiftedStacks.h"
#include "game/framework/stacks/SingleColumnStack.h"

namespace barkeep {

struct StackFields;

class SingleColumnResourceStack : public SingleColumnStack<ResourceObject> {
    friend struct StackFields;
};

class CustomOffsetSingleColumnResourceStack : public SingleColumnResourceStack {
public:
    glm::vec3 GetObjectPosition(int index) override;
    glm::vec3 GetObjectPositionForDebug(int index, const barkeep::Resource* resource) override;

private:
    friend struct StackFields;
};

class ShiftedSingleColumnResourceStack : public ShiftedSingleColumnStack<ResourceObject> {
    friend struct StackFields;
};

class CustomOffsetShiftedSingleColumnResourceStack : public ShiftedSingleColumnStack<ResourceObject> {
public:
    glm::vec3 GetBasicObjectPosition(int index) override;
    glm::vec3 GetObjectPositionForDebug(int index, const barkeep::Resource* resource) override;

private:
    friend struct StackFields;
};

class MultiColumnResourceStack : public MultiColumnStack<ResourceObject> {
public:
    void OnCreate() override;
    void ReceiveObject(ResourceObject* object) override;

    void SetVisibleCapacity(bool limit, int capacity) {
        _limitVisibleCapacity = limit;
        _visibleCapacity = capacity;
    }
    int IndexOffset() const { return _indexOffset; }

private:
    friend struct StackFields;
    bool _limitVisibleCapacity = true;
    int _visibleCapacity = 0;
    int _indexOffset = 0;
    int _baseCount = 0;
};

class ShiftedMultiColumnResourceStack : public ShiftedMultiColumnStack<ResourceObject> {
    friend struct StackFields;
};

// Slot i of a column stepping by the mesh height of `resource` (start alone without one).
glm::vec3 MeshHeightSlot(const glm::vec3& start, const barkeep::Resource* resource, int index);

}  // namespace barkeep
