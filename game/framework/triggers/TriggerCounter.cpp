/*
 * Extends the base trigger's handling with a count, raising its own events only after the base
 * class has run.
 */
#include "game/framework/triggers/TriggerCounter.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void TriggerCounter::Entered(engine::SceneObject* object) {
    SimpleTrigger::Entered(object);
    if (_count == 0) OnFirstEnter.Invoke(object);
    ++_count;
}

void TriggerCounter::Exited(engine::SceneObject* object) {
    SimpleTrigger::Exited(object);
    // Tested before the decrement, so OnLastExit listeners still read 1 from Count().
    if (_count == 1) OnLastExit.Invoke(object);
    --_count;
}

BARKEEP_REGISTER_CLASS(TriggerCounter, SimpleTrigger) {
    c.Field("OnFirstEnter", &TriggerCounter::OnFirstEnter);
    c.Field("OnLastExit", &TriggerCounter::OnLastExit);
}

}  // namespace barkeep
