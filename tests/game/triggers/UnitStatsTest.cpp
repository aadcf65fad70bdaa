/*
 * Exercises unit stats from base value to final value: a stat reads its base from an asset or a
 * constant, applies additive and then multiplicative modifiers, and announces changes. Applying a
 * modifier gives the unit its own copy and leaves the original reusable; a manager component on
 * the same object ends timed copies. The tests add modifiers directly, through a pickup zone,
 * through a designer call and from loaded content, stepping world time to just before and just
 * after an expiry. Stats are handed over while the unit's object is inactive, so creation finds
 * them in place.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitModifierSources.h"
#include "game/framework/units/UnitStatModifier.h"
#include "game/framework/units/UnitStatModifierManager.h"
#include "game/framework/units/UnitStats.h"
#include "game/framework/values/ValueAssets.h"
#include "tests/game/triggers/TriggerScene.h"

namespace triggers_test {
namespace {

using barkeep::Unit;
using barkeep::UnitStatModifierType;
using barkeep::UnitStatType;
using engine::SceneObject;

// Builds an original modifier, not yet applied to a unit. The default is a timed one of 2 s, so a
// permanent modifier has to pass false for hasDuration; its DurationValue is then still filled in
// but has no effect.
template <class M, class V>
std::shared_ptr<M> Modifier(UnitStatType target, UnitStatModifierType type, V value, bool hasDuration = true,
                            float duration = 2.0f) {
    auto m = std::make_shared<M>();
    m->TargetUnitStatType = target;
    m->ModifierType = type;
    m->ModifierValue = value;
    m->HasDurationValue = hasDuration;
    m->DurationValue = duration;
    return m;
}
auto IntModifier(UnitStatModifierType type, int value, bool hasDuration = true, float duration = 2.0f) {
    return Modifier<barkeep::UnitStatModifierInt>(UnitStatType::StackCapacity, type, value, hasDuration, duration);
}

class UnitStatsTest : public TriggerSceneTest {
protected:
    // Units read this asset through a pointer, so SetValue changes the base of the units already
    // made as well.
    barkeep::IntAsset capacityAsset;

    UnitStatsTest() { capacityAsset.SetValue(10); }

    // A unit with StackCapacity read through capacityAsset and MoveSpeed 3.0 as a constant.
    Unit& MakeUnit(const std::string& name = "Unit", bool withManager = true) {
        SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        Unit& unit = o.AddComponent<Unit>();
        // Left out to get a unit whose timed modifiers are not expired.
        if (withManager) o.AddComponent<barkeep::UnitStatModifierManager>();
        std::vector<barkeep::TypedStat> stats;
        stats.push_back({UnitStatType::StackCapacity, std::make_shared<barkeep::UnitStatInt>(&capacityAsset)});
        stats.push_back({UnitStatType::MoveSpeed, std::make_shared<barkeep::UnitStatFloat>(3.0f)});
        unit.SetStatsByType(std::move(stats));
        o.SetActive(true);
        return unit;
    }
    // Dereferences the lookup directly, so the unit must have an int StackCapacity stat, as those
    // from MakeUnit do.
    static barkeep::UnitStat<int>& Capacity(Unit& unit) { return *unit.GetStat<int>(UnitStatType::StackCapacity); }
};

TEST_F(UnitStatsTest, AdditiveModifiersApplyBeforeMultiplicativeInAnyOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<UnitStatModifierType, float>> modifiers;
        float expected;
    };
    constexpr auto kAdd = UnitStatModifierType::Additive;
    constexpr auto kMul = UnitStatModifierType::Multiplicative;
    // Both orders give (3 + 1) * 1.5 * 2 = 12. Applying the first list strictly in sequence would
    // give 3 * 1.5 * 2 + 1 = 10.
    const Case floatCases[] = {
        {"x1.5, x2, +1 over 3", {{kMul, 1.5f}, {kMul, 2.0f}, {kAdd, 1.0f}}, 12.0f},
        {"+1, x1.5, x2 over 3", {{kAdd, 1.0f}, {kMul, 1.5f}, {kMul, 2.0f}}, 12.0f},
        {"no modifiers", {}, 3.0f},
    };
    for (const Case& c : floatCases) {
        SCOPED_TRACE(c.name);
        // A fresh unit per case, because these modifiers have no duration and would carry over.
        Unit& unit = MakeUnit();
        for (auto [type, value] : c.modifiers)
            unit.AddStatModifier(Modifier<barkeep::UnitStatModifierFloat>(UnitStatType::MoveSpeed, type, value, false));
        EXPECT_FLOAT_EQ(unit.GetStat<float>(UnitStatType::MoveSpeed)->Value(), c.expected);
    }
    for (bool additiveFirst : {true, false}) {
        SCOPED_TRACE(additiveFirst ? "+5 then x2 over 10" : "x2 then +5 over 10");
        Unit& unit = MakeUnit();
        auto add = IntModifier(kAdd, 5, false);
        auto mul = IntModifier(kMul, 2, false);
        unit.AddStatModifier(additiveFirst ? add : mul);
        unit.AddStatModifier(additiveFirst ? mul : add);
        // (10 + 5) * 2 = 30 whichever is added first; multiplying first would give 25.
        EXPECT_EQ(Capacity(unit).Value(), 30);
        // The conversion operator has to agree with Value(), modifiers included.
        EXPECT_EQ(static_cast<int>(Capacity(unit)), 30);
    }
}

TEST_F(UnitStatsTest, TimedModifierRaisesTheStatForItsDurationThenExpires) {
    Unit& unit = MakeUnit();
    std::vector<int> changes;
    Capacity(unit).ValueChanged.Subscribe([&](int v) { changes.push_back(v); });
    auto boost = IntModifier(UnitStatModifierType::Additive, 3, true, 2.0f);
    // What comes back is the applied copy, linked to the original and to the unit it acts on.
    auto copy = unit.AddStatModifier(boost);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Original(), boost);
    EXPECT_EQ(copy->Unit(), &unit);
    EXPECT_EQ(Capacity(unit).Value(), 13);
    EXPECT_EQ(changes, std::vector<int>{13});

    world.StepSeconds(1.9f);
    EXPECT_EQ(Capacity(unit).Value(), 13);
    capacityAsset.SetValue(20);  // an upgrade while the boost runs keeps the boost
    EXPECT_EQ(Capacity(unit).Value(), 23);
    // Brings the total to 2.1 s, past the 2 s duration. The base of 20 remains, so expiry removes
    // the boost without restoring the old base.
    world.StepSeconds(0.2f);
    EXPECT_EQ(Capacity(unit).Value(), 20);
    // One notification per change of the final value: the boost, the asset's new base, then the
    // expiry. Time passing by itself adds none.
    EXPECT_EQ(changes, (std::vector<int>{13, 23, 20}));
    world.StepSeconds(1.0f);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UnitStatsTest, SameDesignerModifierTwiceGivesIndependentCopies) {
    Unit& unit = MakeUnit();
    auto boost = IntModifier(UnitStatModifierType::Additive, 2, true, 1.0f);
    auto first = unit.AddStatModifier(boost);
    // The half-second offset separates the two lifetimes: the first runs from 0 to 1.0 s, the
    // second from 0.5 to 1.5 s. The checks fall at 0.5, 1.1 and 1.6 s and see 14, 12 and 10.
    world.StepSeconds(0.5f);
    auto second = unit.AddStatModifier(boost);
    ASSERT_NE(first, second);
    // The copies are distinct objects, but both can be traced to the same original.
    EXPECT_TRUE(barkeep::IUnitStatModifier::AreOfSameOrigin(*first, *second));
    EXPECT_EQ(Capacity(unit).Value(), 14);
    world.StepSeconds(0.6f);  // the first one ran out
    EXPECT_EQ(Capacity(unit).Value(), 12);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Capacity(unit).Value(), 10);
    EXPECT_TRUE(boost->IsOriginal());

    // An applied copy cannot be applied again; a modifier without duration stays.
    EXPECT_EQ(unit.AddStatModifier(first), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unable to add modifier that is not original"));
    unit.AddStatModifier(IntModifier(UnitStatModifierType::Additive, 1, false));
    // Well past the 2 s stored in DurationValue, which is ignored when the modifier has no
    // duration.
    world.StepSeconds(5.0f);
    EXPECT_EQ(Capacity(unit).Value(), 11);
}

TEST_F(UnitStatsTest, UnitWithoutManagerNeverExpiresItsModifiers) {
    Unit& unit = MakeUnit("Plain", false);
    unit.AddStatModifier(IntModifier(UnitStatModifierType::Additive, 4, true, 0.5f));
    // Four times the modifier's duration, yet 10 + 4 = 14 remains because no manager is there to
    // end it.
    world.StepSeconds(2.0f);
    EXPECT_EQ(Capacity(unit).Value(), 14);
}

TEST_F(UnitStatsTest, MissingAndMistypedStats) {
    Unit& unit = MakeUnit();
    EXPECT_EQ(unit.GetStat<int>(UnitStatType::MaxHealth), nullptr);  // none, silently
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(unit.GetStat<int>(UnitStatType::MoveSpeed), nullptr);  // a float stat read as int
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unable to cast stat of type UnitStatFloat to UnitStat"));
    // Failed lookups neither add nor remove a stat.
    EXPECT_EQ(unit.EnumerateStats().size(), 2u);

    // This stat belongs to no unit, so nothing has initialized it. Until Initialize runs, Value()
    // logs an error and returns 0 instead of the base of 7.
    barkeep::UnitStatInt loose(7);
    EXPECT_EQ(loose.Value(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You are trying to access value of uninitialized unit stat"));
    loose.Initialize();
    EXPECT_EQ(loose.Value(), 7);
}

TEST_F(UnitStatsTest, LifeFlagRaisesDiedOnce) {
    Unit& unit = MakeUnit();
    int died = 0;
    unit.Died.Subscribe([&] { ++died; });
    EXPECT_TRUE(unit.IsAlive());
    unit.SetAlive(false);
    // Setting the same state again is no new death, and reviving below raises nothing either, so
    // the count stays at 1.
    unit.SetAlive(false);
    EXPECT_TRUE(unit.IsDead());
    unit.SetAlive(true);
    EXPECT_EQ(died, 1);
}

TEST_F(UnitStatsTest, PickupRaisesTrayCapacityForItsDuration) {
    Unit& player = MakeUnit("Player");
    // Placed outside before it gets a collider, since MakeUnit leaves the unit where it was
    // created and the pickup zone sits around the origin.
    player.GetObject().GetTransform().SetPosition(kOutside);
    player.GetObject().AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    SceneObject& pickup = InactiveZone("Pickup");
    auto& source = pickup.AddComponent<barkeep::UnitPickupModifier>();
    source.SetModifier(IntModifier(UnitStatModifierType::Multiplicative, 2, true, 2.0f));
    source.SetDestroySelf(true);
    pickup.SetActive(true);
    // The pickup destroys its own object, so the test asks a handle, which can tell whether the
    // object still exists.
    engine::Handle<SceneObject> pickupHandle = pickup;
    SceneObject& bystander = Mover("NotAUnit");
    MoveTo(bystander, kInside);
    Steps(2);
    EXPECT_TRUE(pickupHandle.IsAlive());  // only units pick it up

    MoveTo(player.GetObject(), kInside);
    Steps(1);
    // 10 * 2 = 20, in the same step in which the pickup disappears.
    EXPECT_EQ(Capacity(player).Value(), 20);
    EXPECT_FALSE(pickupHandle.IsAlive());
    world.StepSeconds(1.9f, kStep);
    EXPECT_EQ(Capacity(player).Value(), 20);
    // The boost still ends on time although its source is gone, because the copy lives with the
    // player.
    world.StepSeconds(0.2f, kStep);
    EXPECT_EQ(Capacity(player).Value(), 10);
}

TEST_F(UnitStatsTest, CustomModifierAppliesThroughADesignerCall) {
    Unit& unit = MakeUnit();
    SceneObject& o = world.CreateObject("Booster");
    auto& custom = o.AddComponent<barkeep::UnitCustomModifier>();
    custom.SetModifier(IntModifier(UnitStatModifierType::Additive, 5, false));
    engine::DesignerEvent<> onBoost;
    // The event has no argument of its own, so Constant passes the stored reference to the unit.
    ASSERT_TRUE(onBoost.AddCall(&custom, "AddModifier", engine::CallArgMode::Constant, engine::MethodArg::ObjectRef(&unit)));
    onBoost.Invoke();
    EXPECT_EQ(Capacity(unit).Value(), 15);
    custom.AddModifier(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no unit given"));
}

TEST_F(UnitStatsTest, StatsAndModifiersLoadFromContent) {
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/triggers/fixtures"};
    engine::Content content{world, assets};
    // Enum fields are plain numbers here. The checks below read stat 5 as StackCapacity and stat 4
    // as MoveSpeed.
    const char* scene = R"({ "objects": [ { "name": "Loaded", "components": [
        { "class": "Unit", "fields": { "_statsByType": [
            { "Type": 5, "Stat": { "$type": "UnitStatInt", "BaseValue": { "_useValue": true, "_value": 6 } } },
            { "Type": 4, "Stat": { "$type": "UnitStatFloat", "BaseValue": { "_value": 2.5 } } } ] } },
        { "class": "UnitStatModifierManager" },
        { "class": "UnitCustomModifier", "fields": { "_modifier":
            { "$type": "UnitStatModifierFloat", "TargetUnitStatType": 4, "Type": 1, "ModifierValue": 2.0,
              "HasDuration": true, "Duration": 0.5 } } } ] } ] })";
    ASSERT_TRUE(content.LoadSceneText(scene, "units.scene.json", 0).Ok());
    SceneObject* o = world.FindObjectByName("Loaded");
    ASSERT_NE(o, nullptr);
    Unit& unit = *o->GetComponent<Unit>();
    EXPECT_EQ(Capacity(unit).Value(), 6);
    auto* speed = unit.GetStat<float>(UnitStatType::MoveSpeed);
    ASSERT_NE(speed, nullptr);
    o->GetComponent<barkeep::UnitCustomModifier>()->AddModifier(&unit);
    // The modifier's "Type" of 1 multiplies: 2.5 * 2 = 5, where adding would give 4.5.
    EXPECT_FLOAT_EQ(speed->Value(), 5.0f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(speed->Value(), 2.5f);
}

}  // namespace
}  // namespace triggers_test
