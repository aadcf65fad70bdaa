#pragma once
// Turns the progress notifications of a progress source (a zone that fills while someone stands
// in it) into designer events. The source is set in content and viewed as IProgressEvents at
// creation; subscription timing follows the inherited subscribe mode.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/events/BaseEventListener.h"
#include "game/framework/triggers/IProgressEvents.h"

namespace barkeep {

class ProgressEventsListener : public BaseEventListener {
public:
    engine::DesignerEvent<> OnProgressBegin;
    engine::DesignerEvent<float> OnProgressChange;
    engine::DesignerEvent<float> OnProgressCancel;
    engine::DesignerEvent<> OnProgressComplete;

    // The object reporting progress: a component implementing IProgressEvents, or a scene
    // object carrying one.
    void SetProgressEventsObject(engine::Object* source) { _progressEventsObject = source; }
    IProgressEvents* ProgressEvents() const { return _progressEvents.Get(); }

    void OnCreate() override;
    void SubscribeToEvents() override;
    void UnsubscribeToEvents() override;

private:
    friend struct ProgressEventsListenerFields;
    void HandleBegan() { OnProgressBegin.Invoke(); }
    void HandleCompleted() { OnProgressComplete.Invoke(); }
    void HandleChanged(float value) { OnProgressChange.Invoke(value); }
    void HandleCancelled(float value) { OnProgressCancel.Invoke(value); }

    engine::Handle<engine::Object> _progressEventsObject;
    engine::Handle<IProgressEvents> _progressEvents;
};

}  // namespace barkeep
