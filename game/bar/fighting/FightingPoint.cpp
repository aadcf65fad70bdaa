#include "game/bar/fighting/FightingPoint.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<FightingPoint, engine::Component>("FightingPoint"), true);
}  // namespace

}  // namespace barkeep
