/*
 * Describes the unlockable database and its two nested record types to the class registry, so that
 * content can fill them by field name. The quoted names are the link to that content: renaming a
 * member is free, renaming its string is not.
 */
#include "game/framework/unlockables/UnlockableDatabase.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

// UnlockableDatabase names this struct as a friend, which lets Describe reach its private fields.
struct UnlockableDatabaseFields {
    static void DescribeIds(engine::ClassBuilder<UnlockableDataObjectIdsArray>& c) {
        c.Field("UnlockableIds", &UnlockableDataObjectIdsArray::UnlockableIds);
    }
    static void DescribeEntry(engine::ClassBuilder<UnlockableDataObject>& c) {
        c.Field("Name", &UnlockableDataObject::Name);
        c.Field("Guid", &UnlockableDataObject::Guid);
        c.Field("UnlockedByDefault", &UnlockableDataObject::UnlockedByDefault, false);
        c.Field("EventGroupId", &UnlockableDataObject::EventGroupId);
        c.Field("Dependencies", &UnlockableDataObject::Dependencies);
    }
    static void Describe(engine::ClassBuilder<UnlockableDatabase>& c) {
        c.Field("_id", &UnlockableDatabase::_id);
        c.Field("_unlockables", &UnlockableDatabase::_unlockables);
    }
};

namespace {
// The comma expression runs the three registrations from left to right during static
// initialization, element types before the types that hold them, and yields true.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UnlockableDataObjectIdsArray>("UnlockableDataObjectIdsArray",
                                                    &UnlockableDatabaseFields::DescribeIds),
     engine::Register<UnlockableDataObject>("UnlockableDataObject", &UnlockableDatabaseFields::DescribeEntry),
     engine::Register<UnlockableDatabase, engine::Asset>("UnlockableDatabase", &UnlockableDatabaseFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
