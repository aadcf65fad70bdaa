/*
 * Pins down when value assets and references raise their change events. An asset raises only when
 * its value really changes, while a reference holding its own value raises on each write. A
 * reference to an asset passes reads and subscriptions on to that asset but rejects writes. Each
 * test subscribes first, then writes, and compares what was heard.
 */
#include <vector>

#include "StacksFixture.h"
#include "game/framework/values/DefaultValuesSetters.h"
#include "game/framework/values/ReferenceHolders.h"
#include "game/framework/values/ValueReference.h"

namespace {

class ValuesTest : public testing_support::WorldTest {
protected:
    barkeep::FloatAsset speed;
};

TEST_F(ValuesTest, AnAssetRaisesOnlyForRealChanges) {
    std::vector<float> heard;
    speed.ValueChanged().Subscribe([&](float v) { heard.push_back(v); });
    speed.SetValue(2.0f);
    speed.SetValue(2.0f);
    // An explicit raise sends the current value even though nothing changed, which accounts for
    // the second 2.0.
    speed.InvokeValueChangedEvent();
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 2.0f}));  // one change, one explicit raise
}

TEST_F(ValuesTest, ALocalReferenceRaisesOnEveryWriteAndIgnoresTheAsset) {
    barkeep::FloatReference local(1.0f);
    int heard = 0;
    local.SubscribeValueChanged([&](float) { ++heard; });
    local.SetValue(3.0f);
    local.SetValue(3.0f);
    // The reference was built from a number and has no link to this asset, so the write neither
    // raises its event nor alters its 3.0.
    speed.SetValue(9.0f);
    EXPECT_EQ(heard, 2);
    EXPECT_FLOAT_EQ(local, 3.0f);
}

TEST_F(ValuesTest, AnAssetReferenceReadsAndHearsTheAssetAndRefusesWrites) {
    barkeep::FloatReference shared(&speed);
    std::vector<float> heard;
    shared.SubscribeValueChanged([&](float v) { heard.push_back(v); });
    speed.SetValue(4.0f);
    EXPECT_FLOAT_EQ(shared.Value(), 4.0f);
    shared.SetValue(7.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "You are trying to modify asset reference value!"));
    EXPECT_FLOAT_EQ(speed.Value(), 4.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f}));
}

TEST_F(ValuesTest, HoldersShareOneReferenceObject) {
    auto& holder = world.CreateObject("Holder").AddComponent<barkeep::FloatReferenceHolder>();
    int heard = 0;
    holder.FloatReference().SubscribeValueChanged([&](float) { ++heard; });
    // The accessor is called anew each time. Were it to return a copy, this write would not reach
    // the subscriber above.
    holder.FloatReference().SetValue(5.0f);
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(holder.FloatReference(), 5.0f);
}

TEST_F(ValuesTest, DefaultSettersWriteInListOrderAndRaiseOnlyForChanges) {
    barkeep::BoolAsset stress;
    // Set before anyone subscribes, so this change is not recorded, and the setter's later write
    // of true finds nothing to change.
    stress.SetValue(true);
    barkeep::BoolAsset other;
    std::vector<bool> heard;
    stress.ValueChanged().Subscribe([&](bool v) { heard.push_back(v); });
    other.ValueChanged().Subscribe([&](bool v) { heard.push_back(v); });

    engine::SceneObject& o = world.CreateObject("Defaults");
    // The list has to be filled before activation, since that is when the setter writes its
    // values. The null row logs an error, and the rows before it still take effect.
    o.SetActive(false);
    auto& setter = o.AddComponent<barkeep::DefaultValuesSetterForBoolAssets>();
    setter.Setters() = {{&stress, true}, {&other, true}, {nullptr, false}};
    o.SetActive(true);
    EXPECT_EQ(heard, (std::vector<bool>{true}));  // only `other` changed
    EXPECT_TRUE(other.Value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no bool asset"));
}

}  // namespace
