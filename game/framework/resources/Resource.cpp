#include "game/framework/resources/Resource.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void Resource::SetAmount(int amount) {
    if (amount == _amount) return;
    _amount = amount;
    _amountChanged.Raise(amount);
}

void Resource::InitializeValue(int amount) {
    _amount = amount;
    _amountChanged.Clear();
}

struct ResourceFields {
    static void Describe(engine::ClassBuilder<Resource>& c) {
        c.Field("_icon", &Resource::_icon);
        c.Field("_backgroundIcon", &Resource::_backgroundIcon);
        c.Field("_id", &Resource::_id);
        c.Field("_displayName", &Resource::_displayName);
        c.Field("_startingAmount", &Resource::_startingAmount, 0);
        c.Field("_meshHeight", &Resource::_meshHeight, 0.0f);
        c.Field("_prefab", &Resource::_prefab);
        c.Field("_dropPlayableId", &Resource::_dropPlayableId);
        c.Field("_collectPlayableId", &Resource::_collectPlayableId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Resource, engine::Asset>("Resource", &ResourceFields::Describe), true);
}  // namespace

}  // namespace barkeep
