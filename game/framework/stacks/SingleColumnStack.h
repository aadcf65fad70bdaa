#pragma once
// A column: slot i at _startingObjectOffset + i * _objectOffset, upright. It can give up an
// object from the middle: the objects above move down one slot (gliding with
// _adjustAnimationSettings when _animateAdjustment, else at once). The waitlist holds the
// objects still travelling to their slot; one that is moved while travelling gets its
// receive-completed when the move ends, and only then.

#include <algorithm>
#include <vector>

#include "game/framework/stacks/AnimatedObjectStack.h"

namespace barkeep {

template <class T>
class SingleColumnStack : public AnimatedObjectStack<T> {
public:
    void OnCreate() override {
        AnimatedObjectStack<T>::OnCreate();
        this->ObjectReceiveBegan().Subscribe(this, &SingleColumnStack::AddObjectToReceiveWaitlist);
        this->ObjectReceiveCompleted().Subscribe(this, &SingleColumnStack::RemoveObjectFromReceiveWaitlist);
    }

    glm::vec3 GetObjectPosition(int index) override {
        return _startingObjectOffset + static_cast<float>(index) * _objectOffset;
    }
    glm::vec3 GetObjectRotation(int /*index*/) override { return glm::vec3(0.0f); }

    T* GetObject() override { return this->HasObject() ? GetObject(this->ObjectCount() - 1) : nullptr; }
    // An index outside the list is a caller error: logged, nothing given.
    T* GetObject(int index) override {
        if (index < 0 || index >= this->ObjectCount()) {
            engine::Log::Error("SingleColumnStack: GetObject(" + std::to_string(index) + ") is outside the stack of " +
                                   std::to_string(this->ObjectCount()),
                               this);
            return nullptr;
        }
        T* object = this->At(index);
        if (object) RemoveObjectFromReceiveWaitlist(object);
        this->RemoveAt(index);
        if (object) this->RaiseGiveObjectEvent(object);
        AdjustObjectPositions(index);
        return object;
    }

    virtual void RemoveObjectFromReceiveWaitlist(T* object) {
        auto it = std::find(_objectReceiveWaitlist.begin(), _objectReceiveWaitlist.end(), engine::Handle<T>(object));
        if (it != _objectReceiveWaitlist.end()) _objectReceiveWaitlist.erase(it);
    }
    virtual void AddObjectToReceiveWaitlist(T* object) { _objectReceiveWaitlist.emplace_back(object); }
    bool IsInReceiveWaitlist(T* object) const {
        return std::find(_objectReceiveWaitlist.begin(), _objectReceiveWaitlist.end(), engine::Handle<T>(object)) !=
               _objectReceiveWaitlist.end();
    }

    // Moves every object from startIndex up to its slot.
    virtual void AdjustObjectPositions(int startIndex) {
        for (int i = std::max(0, startIndex); i < this->ObjectCount(); ++i) {
            T* object = this->At(i);
            if (!object) continue;
            object->AnimationHandler().CancelAnimation(false);
            if (_animateAdjustment) {
                this->StartTravel(*object, this->GetObjectPosition(i), this->GetObjectRotation(i),
                                  _adjustAnimationSettings, [](AnimatedObjectStack<T>& stack, T& arrived) {
                                      auto& column = static_cast<SingleColumnStack&>(stack);
                                      if (column.IsInReceiveWaitlist(&arrived))
                                          column.RaiseObjectReceiveCompleteEvent(&arrived);
                                  });
            } else {
                this->InitializeObjectPositionAndRotation(*object, i);
                if (IsInReceiveWaitlist(object)) this->RaiseObjectReceiveCompleteEvent(object);
            }
        }
    }

    void SetLayout(const glm::vec3& startingOffset, const glm::vec3& objectOffset) {
        _startingObjectOffset = startingOffset;
        _objectOffset = objectOffset;
    }
    void SetAdjustment(bool animate, const ObjectTravelTweenSettings& settings) {
        _animateAdjustment = animate;
        _adjustAnimationSettings = settings;
    }

protected:
    glm::vec3 _startingObjectOffset{0.0f, 0.0f, 0.0f};
    glm::vec3 _objectOffset{0.0f, 0.25f, 0.0f};
    bool _animateAdjustment = false;
    ObjectTravelTweenSettings _adjustAnimationSettings;
    std::vector<engine::Handle<T>> _objectReceiveWaitlist;
};

}  // namespace barkeep
