#pragma once
// What stacks offer to their neighbours: a source gives objects, a receiver takes them, a
// delayed receiver also tells when a received object has arrived in its slot. Notifications
// are engine events; subscribe and unsubscribe through the returned event.

#include "engine/core/Event.h"

namespace barkeep {

template <class T>
class IObjectSource {
public:
    virtual ~IObjectSource() = default;
    // The given object, or nullptr when there is none.
    virtual T* GetObject() = 0;
    virtual bool HasObject() const = 0;
    virtual engine::Event<T*>& OnGiveObject() = 0;
};

template <class T>
class IObjectReceiver {
public:
    virtual ~IObjectReceiver() = default;
    virtual void ReceiveObject(T* object) = 0;
    virtual engine::Event<T*>& ObjectReceived() = 0;
};

template <class T>
class IDelayedObjectReceiver : public virtual IObjectReceiver<T> {
public:
    virtual engine::Event<T*>& ObjectReceiveBegan() = 0;
    virtual engine::Event<T*>& ObjectReceiveCompleted() = 0;
};

// How far a leaning stack bends back at a height (in slots or layers).
class IObjectStackShiftSource {
public:
    virtual ~IObjectStackShiftSource() = default;
    virtual float GetShiftAmount(float height) const = 0;
};

}  // namespace barkeep
