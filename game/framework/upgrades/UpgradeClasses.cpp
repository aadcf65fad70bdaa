// Registration of the stat assets, stat upgrades, upgrade groups, upgradable objects and their
// companions.
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/upgrades/BasicUpgradableObject.h"
#include "game/framework/upgrades/StatAsset.h"
#include "game/framework/upgrades/StatUpgradeData.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"
#include "game/framework/upgrades/StatUpgradeGroup.h"
#include "game/framework/upgrades/UpgradeSystemParticlePlayerOnUpgrade.h"

namespace barkeep {

// Rebuilds the base template from the asset's own ValueType and ValueAssetType, so one Describe
// serves both the int and the float asset.
template <class A>
struct StatAssetFields {
    static void Describe(engine::ClassBuilder<A>& c) {
        c.Field("_id", &StatAsset<typename A::ValueType, typename A::ValueAssetType>::_id);
    }
};

template <class E>
struct StatUpgradeFields {
    // The value type and stat type are passed in at registration, here in the order T, TStat. The
    // builder stays typed on E, while the member pointers are named through the StatUpgrade base.
    template <class T, class TStat>
    static void Describe(engine::ClassBuilder<E>& c) {
        using Base = StatUpgrade<T, TStat>;
        c.Field("_upgradeValueRemoteConfigId", &Base::_upgradeValueRemoteConfigId);
        c.Field("_upgradeName", &Base::_upgradeName);
        c.Field("_upgradeValue", &Base::_upgradeValue);
        c.Field("_price", &Base::_price);
    }
};

template <class D>
struct StatUpgradeDataFields {
    // The order differs from StatUpgradeFields: stat, entry, then value type, as in IntStatAsset,
    // IntStatUpgrade, int.
    template <class TStat, class TEntry, class T>
    static void Describe(engine::ClassBuilder<D>& c) {
        using Base = StatUpgradeData<TStat, TEntry, T>;
        c.Field("_icon", &Base::_icon);
        c.Field("_id", &Base::_id);
        c.Field("_label", &Base::_label);
        c.Field("_stat", &Base::_stat);
        c.Field("_playableId", &Base::_playableId);
        c.Field("_upgrades", &Base::_upgrades);
        c.Field("_currentUpgradeIndex", &Base::_currentUpgradeIndex, 0);
    }
};

// StatUpgradeGroup befriends this struct by name, which opens its private fields. It therefore has
// to stay in namespace barkeep: moved into the unnamed namespace below, it would be a different
// type and lose that access.
struct StatUpgradeGroupFields {
    static void Describe(engine::ClassBuilder<StatUpgradeGroup>& c) {
        // The -1 repeats the member's initializer in the header; keep the two equal.
        c.Field("_databaseId", &StatUpgradeGroup::_databaseId, -1);
        c.Field("_eventGroupId", &StatUpgradeGroup::_eventGroupId);
        c.Field("_saveSystemKey", &StatUpgradeGroup::_saveSystemKey);
        c.Field("_upgrades", &StatUpgradeGroup::_upgrades);
    }
};

template <class C>
struct UpgradableObjectFields {
    // TStage has to be the stage type the object was derived with, since Base names that exact
    // instantiation.
    template <class TStage>
    static void Describe(engine::ClassBuilder<C>& c) {
        using Base = UpgradableObject<TStage>;
        c.Field("_upgradableId", &Base::_upgradableId);
        c.Field("_playableEffectId", &Base::_playableEffectId);
        c.Field("_playableEffectPoint", &Base::_playableEffectPoint);
        c.Field("_upgrades", &Base::_upgrades);
        // A value set here lasts only until Load, which replaces it with the saved stage, or with
        // 0 when none is saved.
        c.Field("_currentUpgradeIndex", &Base::_currentUpgradeIndex, 0);
    }
};

// Only the configured group is described; the subscribed group and the token are run-time state
// that OnEnable sets and OnDisable clears.
struct UpgradeClassesFields {
    static void ParticlePlayer(engine::ClassBuilder<UpgradeSystemParticlePlayerOnUpgrade>& c) {
        c.Field("_statUpgradeGroup", &UpgradeSystemParticlePlayerOnUpgrade::_statUpgradeGroup);
    }
};

namespace {
// The lambda is called in the initializer of a namespace-scope constant, so the registrations run
// during static initialization, without a call from elsewhere. Nothing reads the constant, hence
// maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<IntStatAsset, IntAsset>("IntStatAsset", &StatAssetFields<IntStatAsset>::Describe);
    engine::Register<FloatStatAsset, FloatAsset>("FloatStatAsset", &StatAssetFields<FloatStatAsset>::Describe);
    engine::Register<IntStatUpgrade, void>(
        "IntStatUpgrade", &StatUpgradeFields<IntStatUpgrade>::Describe<int, IntStatAsset>);
    engine::Register<FloatStatUpgrade, void>(
        "FloatStatUpgrade", &StatUpgradeFields<FloatStatUpgrade>::Describe<float, FloatStatAsset>);
    // Both data classes name BaseStatUpgradeData as their base, the type StatUpgradeGroup lists,
    // so one group can mix int and float upgrades.
    engine::Register<IntStatUpgradeData, BaseStatUpgradeData>(
        "IntStatUpgradeData", &StatUpgradeDataFields<IntStatUpgradeData>::Describe<IntStatAsset, IntStatUpgrade, int>);
    engine::Register<FloatStatUpgradeData, BaseStatUpgradeData>(
        "FloatStatUpgradeData",
        &StatUpgradeDataFields<FloatStatUpgradeData>::Describe<FloatStatAsset, FloatStatUpgrade, float>);
    engine::Register<StatUpgradeGroup, engine::Asset>("StatUpgradeGroup", &StatUpgradeGroupFields::Describe);
    // Its fields are accessible from outside the class, so a plain lambda describes them without a
    // befriended struct.
    engine::Register<UpgradableObjectIndexData, void>(
        "UpgradableObjectIndexData", [](engine::ClassBuilder<UpgradableObjectIndexData>& c) {
            c.Field("CollectorObject", &UpgradableObjectIndexData::CollectorObject);
            c.Field("ObjectsToActivate", &UpgradableObjectIndexData::ObjectsToActivate);
        });
    engine::Register<BasicUpgradableObject, engine::Component>(
        "BasicUpgradableObject", &UpgradableObjectFields<BasicUpgradableObject>::Describe<UpgradableObjectIndexData>);
    // No describe function is passed, as the channel has no instance fields; its events are
    // static.
    engine::Register<StatUpgradeEventsChannel, engine::Component>("StatUpgradeEventsChannel");
    engine::Register<UpgradeSystemParticlePlayerOnUpgrade, engine::Component>(
        "UpgradeSystemParticlePlayerOnUpgrade", &UpgradeClassesFields::ParticlePlayer);
    return true;
}();
}  // namespace

}  // namespace barkeep
