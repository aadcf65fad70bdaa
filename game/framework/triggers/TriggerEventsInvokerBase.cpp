/*
 * Registers the abstract-style base under engine::Component, with no fields.
 */
#include "game/framework/triggers/TriggerEventsInvokerBase.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

BARKEEP_REGISTER_CLASS(TriggerEventsInvokerBase, engine::Component) {}

}  // namespace barkeep
