/*
 * Keeps a unit's stat pointer together with a handle to that unit; the handle is set only on
 * success, and once it goes empty the stat is looked up again.
 */
#include "game/framework/movement/MoveSpeedStat.h"

#include <string>

#include "engine/core/Log.h"

namespace barkeep {

UnitStat<float>* MoveSpeedStat::Find(const engine::Handle<Unit>& unit, const char* who,
                                     const engine::Object* context) const {
    if (stat_ && owner_) return stat_;
    stat_ = nullptr;
    if (Unit* u = unit.Get()) stat_ = u->GetStat<float>(UnitStatType::MoveSpeed);
    if (stat_) {
        owner_ = unit;
    } else if (!reported_) {
        // Never reset, so polling every frame logs once.
        reported_ = true;
        engine::Log::Error(std::string(who) + ": no unit with a MoveSpeed stat; the speed counts as 0", context);
    }
    return stat_;
}

}  // namespace barkeep
