/*
 * Describes the level table and its entries to the class registry by field name, so that content
 * can fill them.
 */
#include "game/framework/progression/XPLevelData.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

struct XPLevelDataFields {
    static void DescribeLevel(engine::ClassBuilder<LevelData>& c) {
        c.Field("XpThreshold", &LevelData::XpThreshold);
        c.Field("IncrementLevel", &LevelData::IncrementLevel, false);
    }
    static void Describe(engine::ClassBuilder<XPLevelData>& c) {
        c.Field("_xpResource", &XPLevelData::_xpResource);
        c.Field("_levels", &XPLevelData::_levels);
    }
};

namespace {
// The comma expression runs both registrations while statics are initialized and then yields true,
// so no explicit call is needed.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LevelData>("LevelData", &XPLevelDataFields::DescribeLevel),
     engine::Register<XPLevelData, engine::Asset>("XPLevelData", &XPLevelDataFields::Describe), true);
}  // namespace

}  // namespace barkeep
