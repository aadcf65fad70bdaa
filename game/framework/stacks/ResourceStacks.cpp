/*
 * Slot layouts and receiving rules for stacks of resource objects, plus their registration. The
 * custom-offset columns space their slots by the mesh height of the bottom object's resource. The
 * multi-column stack can cap how many objects it keeps: past the cap, an incoming object's value
 * is merged into the bottom object, and the object itself only travels to a slot and goes back to
 * its pool. The field lists at the end are shared between the classes through templates.
 */
#include "game/framework/stacks/ResourceStacks.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/resources/AmountMath.h"

namespace barkeep {

namespace {
// Null when the stack is empty, or when its bottom object has been destroyed; MeshHeightSlot then
// falls back to the start offset.
const barkeep::Resource* BottomKind(const ObjectStackBase<ResourceObject>& stack) {
    const auto& list = stack.GetObjectList();
    const ResourceObject* bottom = list.empty() ? nullptr : list.front().Get();
    return bottom ? bottom->Resource() : nullptr;
}
}  // namespace

// With start height 0.1, mesh height 0.25 and index 4 the slot is at 1.1. Without a resource there
// is no step, so each index lands on the start.
glm::vec3 MeshHeightSlot(const glm::vec3& start, const barkeep::Resource* resource, int index) {
    if (!resource) return start;
    return start + glm::vec3(0.0f, resource->MeshHeight() * static_cast<float>(index), 0.0f);
}

glm::vec3 CustomOffsetSingleColumnResourceStack::GetObjectPosition(int index) {
    return MeshHeightSlot(_startingObjectOffset, BottomKind(*this), index);
}

// Takes the resource from the caller, so slots can be computed while the stack is still empty.
glm::vec3 CustomOffsetSingleColumnResourceStack::GetObjectPositionForDebug(int index,
                                                                           const barkeep::Resource* resource) {
    return MeshHeightSlot(_startingObjectOffset, resource, index);
}

// The slot without its lean; the debug variant below adds GetShiftDelta itself.
glm::vec3 CustomOffsetShiftedSingleColumnResourceStack::GetBasicObjectPosition(int index) {
    return MeshHeightSlot(_startingObjectOffset, BottomKind(*this), index);
}

glm::vec3 CustomOffsetShiftedSingleColumnResourceStack::GetObjectPositionForDebug(int index,
                                                                                  const barkeep::Resource* resource) {
    return MeshHeightSlot(_startingObjectOffset, resource, index) + GetShiftDelta(index);
}

void MultiColumnResourceStack::OnCreate() {
    MultiColumnStack::OnCreate();
    // Slots in one layer, 9 for a 3 by 3 grid. It must follow the base call, which raises row
    // counts below 1 to 1, and it replaces a value loaded from the field.
    _baseCount = _xRows * _zRows;
}

void MultiColumnResourceStack::ReceiveObject(ResourceObject* object) {
    if (!object) return;
    // Objects are stored normally when the limit is off, the capacity is zero or negative, or
    // there is still room.
    if (!_limitVisibleCapacity || _visibleCapacity <= 0 || ObjectCount() < _visibleCapacity) {
        MultiColumnStack::ReceiveObject(object);
        return;
    }
    // The value is credited before the travel starts, so the stack's worth does not wait for the
    // arrival.
    if (ResourceObject* bottom = At(0)) bottom->SetValue(SaturatingAdd(bottom->Value(), object->Value()));
    RaiseObjectReceiveBeginEvent(object);
    // Must come before StartTravel: Reparent cancels the animation in progress, and slot positions
    // are local to this stack's transform.
    object->AnimationHandler().Reparent(&GetTransform());
    // Aims at the topmost full layer: with 18 objects, 9 per layer and an offset of 4, the slot is
    // 13.
    const int slot = ObjectCount() + _indexOffset - _baseCount;
    StartTravel(*object, GetObjectPosition(slot), GetObjectRotation(slot), _receiveAnimationSettings,
                [](AnimatedObjectStack<ResourceObject>& stack, ResourceObject& arrived) {
                    // The object was never added to the list, so on arrival it is reported first,
                    // while still in use, and then released.
                    stack.RaiseObjectReceiveCompleteEvent(&arrived);
                    arrived.ReturnToPool();
                });
    // Successive extras walk through the layer's slots and wrap, 8 going back to 0 for 9 slots.
    // The check avoids a modulo by zero while _baseCount is unset.
    if (_baseCount > 0) _indexOffset = (_indexOffset + 1) % _baseCount;
}

// Each helper is a template on the concrete class, so the member pointers bind to C even for
// fields declared in a base. Column and Grid include the Animated fields, and VisibleCapacity
// includes Grid.
struct StackFields {
    template <class C>
    static void Animated(engine::ClassBuilder<C>& c) {
        c.Field("_receiveAnimationSettings", &C::_receiveAnimationSettings);
        c.Field("_receivePulseAnimation", &C::_receivePulseAnimation);
        c.Field("_givePulseAnimation", &C::_givePulseAnimation);
        c.Field("_receiveEffectPlayableId", &C::_receiveEffectPlayableId);
        c.Field("_giveEffectPlayableId", &C::_giveEffectPlayableId);
    }
    template <class C>
    static void Column(engine::ClassBuilder<C>& c) {
        Animated(c);
        c.Field("_startingObjectOffset", &C::_startingObjectOffset, glm::vec3(0.0f));
        c.Field("_objectOffset", &C::_objectOffset, glm::vec3(0.0f, 0.25f, 0.0f));
        c.Field("_animateAdjustment", &C::_animateAdjustment, false);
        c.Field("_adjustAnimationSettings", &C::_adjustAnimationSettings);
    }
    template <class C>
    static void Grid(engine::ClassBuilder<C>& c) {
        Animated(c);
        c.Field("_xRows", &C::_xRows, 3);
        c.Field("_zRows", &C::_zRows, 3);
        c.Field("_objectSize", &C::_objectSize, glm::vec3(0.2f));
        c.Field("_objectMargin", &C::_objectMargin, glm::vec3(0.1f));
    }
    static void VisibleCapacity(engine::ClassBuilder<MultiColumnResourceStack>& c) {
        Grid(c);
        c.Field("_limitVisibleCapacity", &MultiColumnResourceStack::_limitVisibleCapacity, true);
        c.Field("_visibleCapacity", &MultiColumnResourceStack::_visibleCapacity, 0);
        c.Field("_indexOffset", &MultiColumnResourceStack::_indexOffset, 0);
        c.Field("_baseCount", &MultiColumnResourceStack::_baseCount, 0);
    }
};

namespace {
// The lambda is called on the spot, so the registrations run as a side effect of initializing this
// constant; its value is not used.
[[maybe_unused]] const bool kRegistered = [] {
    using engine::Component;
    engine::Register<SingleColumnResourceStack, Component>("SingleColumnResourceStack",
                                                           &StackFields::Column<SingleColumnResourceStack>);
    // Registered below its base so copies keep the derived class.
    engine::Register<CustomOffsetSingleColumnResourceStack, SingleColumnResourceStack>(
        "CustomOffsetSingleColumnResourceStack");
    engine::Register<ShiftedSingleColumnResourceStack, Component>(
        "ShiftedSingleColumnResourceStack", &StackFields::Column<ShiftedSingleColumnResourceStack>);
    // Registered directly under Component, so it passes its own full Column field list, unlike the
    // unshifted custom-offset stack above, which names its base and passes none.
    engine::Register<CustomOffsetShiftedSingleColumnResourceStack, Component>(
        "CustomOffsetShiftedSingleColumnResourceStack",
        &StackFields::Column<CustomOffsetShiftedSingleColumnResourceStack>);
    engine::Register<MultiColumnResourceStack, Component>("MultiColumnResourceStack", &StackFields::VisibleCapacity);
    engine::Register<ShiftedMultiColumnResourceStack, Component>("ShiftedMultiColumnResourceStack",
                                                                 &StackFields::Grid<ShiftedMultiColumnResourceStack>);
    engine::RegisterKind<IObjectSource<ResourceObject>>("IObjectSource<ResourceObject>");
    engine::RegisterKind<IObjectReceiver<ResourceObject>>("IObjectReceiver<ResourceObject>");
    engine::RegisterKind<IDelayedObjectReceiver<ResourceObject>>("IDelayedObjectReceiver<ResourceObject>");
    return true;
}();
}  // namespace

}  // namespace barkeep
