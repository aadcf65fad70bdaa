#include "game/bar/staff/RepairmanBase.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

struct RepairmanBaseFields {
    static void Describe(engine::ClassBuilder<RepairmanBase>& c) { c.Field("_priority", &RepairmanBase::_priority, 0); }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<RepairmanBase, engine::Component>("RepairmanBase", &RepairmanBaseFields::Describe), true);
}  // namespace

}  // namespace barkeep
