#pragma once
// Stacks that lean their contents backwards (along local -z) by the sway of the shift source
// on their own object: the column by the amount at each index, the grid at each layer. Every
// frame the objects that are not travelling are placed at their current slot, so the stack
// bends as the sway changes; travelling objects are left to their tween.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/stacks/MultiColumnStack.h"
#include "game/framework/stacks/SingleColumnStack.h"

namespace barkeep {

namespace detail {
// Places every resting object of a stack at its current slot (local position only).
template <class Stack>
void PlaceRestingObjects(Stack& stack) {
    for (int i = 0; i < stack.ObjectCount(); ++i) {
        auto* object = stack.GetObjectList()[static_cast<size_t>(i)].Get();
        if (!object || object->AnimationHandler().IsAnimating()) continue;
        object->Transform().SetLocalPosition(stack.GetObjectPosition(i));
    }
}
}  // namespace detail

template <class T>
class ShiftedSingleColumnStack : public SingleColumnStack<T> {
public:
    void OnCreate() override {
        SingleColumnStack<T>::OnCreate();
        _shifter = this->GetTransform().Owner().template GetComponent<IObjectStackShiftSource>();
        if (!_shifter) engine::Log::Warning("ShiftedSingleColumnStack: no shift source on this object; it stays upright", this);
    }
    void OnUpdate() override { ShiftObjects(); }

    glm::vec3 GetObjectPosition(int index) override { return GetBasicObjectPosition(index) + GetShiftDelta(index); }
    virtual glm::vec3 GetBasicObjectPosition(int index) { return SingleColumnStack<T>::GetObjectPosition(index); }
    virtual glm::vec3 GetShiftDelta(int index) {
        IObjectStackShiftSource* shifter = _shifter.Get();
        return shifter ? glm::vec3(0.0f, 0.0f, -1.0f) * shifter->GetShiftAmount(static_cast<float>(index)) : glm::vec3(0.0f);
    }
    virtual void ShiftObjects() { detail::PlaceRestingObjects(*this); }

protected:
    engine::Handle<IObjectStackShiftSource> _shifter;
};

template <class T>
class ShiftedMultiColumnStack : public MultiColumnStack<T> {
public:
    void OnCreate() override {
        MultiColumnStack<T>::OnCreate();
        _shifter = this->GetTransform().Owner().template GetComponent<IObjectStackShiftSource>();
        if (!_shifter) engine::Log::Warning("ShiftedMultiColumnStack: no shift source on this object; it stays upright", this);
    }
    void OnUpdate() override { ShiftObjects(); }

    glm::vec3 GetObjectPosition(int index) override {
        return MultiColumnStack<T>::GetObjectPosition(index) + GetShiftDelta(index);
    }
    virtual glm::vec3 GetShiftDelta(int index) {
        IObjectStackShiftSource* shifter = _shifter.Get();
        if (!shifter) return glm::vec3(0.0f);
        return glm::vec3(0.0f, 0.0f, -1.0f) * shifter->GetShiftAmount(static_cast<float>(this->GetObjectY(index)));
    }
    virtual void ShiftObjects() { detail::PlaceRestingObjects(*this); }

protected:
    engine::Handle<IObjectStackShiftSource> _shifter;
};

}  // namespace barkeep
