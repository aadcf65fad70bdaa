/*
 * Registers the lifecycle components by name together with their designer events. The behaviour
 * itself is inline in the header, so a new event member there needs a matching field line here.
 */
#include "game/framework/events/LifecycleDesignerEvents.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

BARKEEP_REGISTER_CLASS(DesignerEventWhenCreated, engine::Component) {
    c.Field("Event", &DesignerEventWhenCreated::Event);
}
BARKEEP_REGISTER_CLASS(DesignerEventWhenStarted, engine::Component) {
    c.Field("Event", &DesignerEventWhenStarted::Event);
}
BARKEEP_REGISTER_CLASS(DesignerEventWhenEnabled, engine::Component) {
    c.Field("Event", &DesignerEventWhenEnabled::Event);
}
BARKEEP_REGISTER_CLASS(DesignerEventWhenDisabled, engine::Component) {
    c.Field("Event", &DesignerEventWhenDisabled::Event);
}
// Carries two fields because one component serves both moments; the names differ from the plain
// "Event" used by the single-moment components.
BARKEEP_REGISTER_CLASS(DesignerEventWhenEnabledOrDisabled, engine::Component) {
    c.Field("EnableEvent", &DesignerEventWhenEnabledOrDisabled::EnableEvent);
    c.Field("DisableEvent", &DesignerEventWhenEnabledOrDisabled::DisableEvent);
}
BARKEEP_REGISTER_CLASS(DesignerEventWhenDestroyed, engine::Component) {
    c.Field("Event", &DesignerEventWhenDestroyed::Event);
}

}  // namespace barkeep
