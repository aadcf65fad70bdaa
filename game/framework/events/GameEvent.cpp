/*
 * Registers the asset type and exposes Raise by name.
 */
#include "game/framework/events/GameEvent.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

BARKEEP_REGISTER_CLASS(GameEvent, engine::Asset) { c.Method("Raise", &GameEvent::Raise); }

}  // namespace barkeep
