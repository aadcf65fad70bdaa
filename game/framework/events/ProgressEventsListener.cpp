/*
 * Resolves the configured object to a progress interface once, at creation, then connects its four
 * notifications to private handlers that invoke the matching designer events. The inherited
 * subscribe mode decides when the connecting and disconnecting happen. Both go through the
 * resolved handle, not the configured object.
 */
#include "game/framework/events/ProgressEventsListener.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

// Tries the object itself before looking on it for a component, so a component that reports
// progress is used directly while a scene object is searched. Null, or an object of another kind,
// gives null.
IProgressEvents* AsProgressEvents(engine::Object* object) {
    if (!object) return nullptr;
    if (auto* events = dynamic_cast<IProgressEvents*>(object)) return events;
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object)) return sceneObject->GetComponent<IProgressEvents>();
    return nullptr;
}

}  // namespace

void ProgressEventsListener::OnCreate() {
    // Must come before the base call: in CreateDestroy mode the base subscribes at once and would
    // find no source. The lookup is not repeated, so a source object set after creation is not
    // picked up.
    _progressEvents = AsProgressEvents(_progressEventsObject.Get());
    BaseEventListener::OnCreate();
}

void ProgressEventsListener::SubscribeToEvents() {
    IProgressEvents* events = _progressEvents.Get();
    // Without a source the error is logged and nothing is connected; the designer events then stay
    // silent.
    if (!events) {
        VaskelLogger::LogError("ProgressEventsListener: _progressEventsObject does not report progress (IProgressEvents)",
                               this);
        return;
    }
    events->ProgressBegan().Subscribe(this, &ProgressEventsListener::HandleBegan);
    events->ProgressCompleted().Subscribe(this, &ProgressEventsListener::HandleCompleted);
    events->ProgressChanged().Subscribe(this, &ProgressEventsListener::HandleChanged);
    events->ProgressCancelled().Subscribe(this, &ProgressEventsListener::HandleCancelled);
}

void ProgressEventsListener::UnsubscribeToEvents() {
    IProgressEvents* events = _progressEvents.Get();
    // Returns without logging, since the source may never have been found or may be gone by now.
    if (!events) return;
    // Mirrors the subscriptions one for one; a notification added to SubscribeToEvents needs its
    // counterpart here with the same handler.
    events->ProgressBegan().Unsubscribe(this, &ProgressEventsListener::HandleBegan);
    events->ProgressCompleted().Unsubscribe(this, &ProgressEventsListener::HandleCompleted);
    events->ProgressChanged().Unsubscribe(this, &ProgressEventsListener::HandleChanged);
    events->ProgressCancelled().Unsubscribe(this, &ProgressEventsListener::HandleCancelled);
}

struct ProgressEventsListenerFields {
    static void Describe(engine::ClassBuilder<ProgressEventsListener>& c) {
        c.Field("_progressEventsObject", &ProgressEventsListener::_progressEventsObject);
        c.Field("OnProgressBegin", &ProgressEventsListener::OnProgressBegin);
        c.Field("OnProgressChange", &ProgressEventsListener::OnProgressChange);
        c.Field("OnProgressCancel", &ProgressEventsListener::OnProgressCancel);
        c.Field("OnProgressComplete", &ProgressEventsListener::OnProgressComplete);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ProgressEventsListener, BaseEventListener>("ProgressEventsListener",
                                                                 &ProgressEventsListenerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
