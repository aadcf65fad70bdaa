#include "game/framework/save/DatabaseIdsSO.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

// Defined here so that every user of the asset links this file and with it the registration.
const std::vector<std::string>& DatabaseIdsSO::GetEveryId() const { return _databaseIds; }
void DatabaseIdsSO::SetIds(std::vector<std::string> ids) { _databaseIds = std::move(ids); }

struct DatabaseIdsSOFields {
    static void Describe(engine::ClassBuilder<DatabaseIdsSO>& c) { c.Field("_databaseIds", &DatabaseIdsSO::_databaseIds); }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<DatabaseIdsSO, engine::Asset>("DatabaseIdsSO", &DatabaseIdsSOFields::Describe), true);
}  // namespace

}  // namespace barkeep
