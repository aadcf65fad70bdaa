#pragma once
// The MoveSpeed stat of a unit, looked up once and kept while that unit lives. A unit without
// one is reported once and reads as no stat (a speed of 0 for the controllers using it).

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"

namespace barkeep {

class MoveSpeedStat {
public:
    // `who` names the component in the one-time error.
    UnitStat<float>* Find(const engine::Handle<Unit>& unit, const char* who, const engine::Object* context) const;
    // The stat found before, while its unit lives; no lookup and no message.
    UnitStat<float>* Cached() const { return owner_ ? stat_ : nullptr; }

private:
    mutable UnitStat<float>* stat_ = nullptr;
    mutable engine::Handle<Unit> owner_;
    mutable bool reported_ = false;
};

}  // namespace barkeep
