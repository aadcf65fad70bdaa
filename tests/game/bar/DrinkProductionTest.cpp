// Machines, spawners and their zones with a scripted carrier walking in and out.

#include <vector>

#include "BarScene.h"

#include "engine/core/Time.h"
#include "game/framework/resourceobjects/BarExtensions.h"

namespace bar_test {
namespace {

using barkeep::ResourceState;

class DrinkProductionTest : public BarSceneTest {
protected:
    // Hands glasses straight to the carrier, with no zone or interval involved. They still need a
    // moment to land, so the tests step some frames before walking the carrier into a zone.
    void Fill(CarrierDouble& carrier, int count, ResourceState state) {
        for (int i = 0; i < count; ++i) carrier.ReceiveResourceObject(NewGlass(state));
    }
    // Asking the part for its point keeps the tests free of the zone offsets used in MakeMachine.
    static glm::vec3 InputOf(const Machine& m) { return m.receiver->TriggerPoint(); }
    static glm::vec3 OutputOf(const Machine& m) { return m.giver->TriggerPoint(); }
    int TrayCount(const CarrierDouble& c) const { return c.ResourceStack()->ObjectCount(); }
};

TEST_F(DrinkProductionTest, MachineConvertsOneGlassAtATimeAndHandsThemOut) {
    auto* controller = assets.Load<engine::AnimatorController>("bar/BeerMachineAnimator.json");
    ASSERT_NE(controller, nullptr);
    MachineOptions options;
    options.controller = controller;
    Machine machine = MakeMachine(options);
    auto* animator = machine.root->GetComponent<engine::Animator>();
    CarrierDouble& carrier = MakeCarrier("Player");
    Fill(carrier, 3, ResourceState::Empty);
    Steps(10);

    MoveTo(carrier, InputOf(machine));
    // One glass needs interval 0.2 + jump 0.2 + pause 0.1 + conversion 0.5 = 1.0 s after the
    // machine goes idle with input; outputs therefore come at least a second apart.
    std::vector<double> outputTimes;
    int lastOutput = 0;
    // 300 frames of 0.02 s are 6 s, while three glasses need a little over 3 s. The limit lets a
    // stuck machine fail at the size check below instead of looping forever.
    for (int frame = 0; frame < 300 && lastOutput < 3; ++frame) {
        Steps(1);
        const int out = machine.giver->ObjectCount();
        if (out > lastOutput) {
            EXPECT_EQ(out, lastOutput + 1) << "two glasses finished in one frame";
            outputTimes.push_back(engine::Time::GameTime());
            lastOutput = out;
        }
        EXPECT_EQ(animator->GetBool("Working"), machine.converter->IsConverting());
        const int input = machine.receiver->ResourceStack()->ObjectCount();
        // Each glass must be in exactly one place on every frame: tray, input, machine or output.
        // With one on the tray, one in the input and one converting, the sum is 1 + 1 + 0 + 1 = 3.
        // A flying glass has to count already in the stack it is heading for.
        EXPECT_EQ(TrayCount(carrier) + input + out + (machine.converter->IsConverting() ? 1 : 0), 3)
            << "a glass went missing at frame " << frame;
    }
    ASSERT_EQ(outputTimes.size(), 3u);
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(outputTimes[1] - outputTimes[0], 1.0 - 1e-3);
    EXPECT_GE(outputTimes[2] - outputTimes[1], 1.0 - 1e-3);
    for (const auto& h : machine.giver->ResourceStack()->GetObjectList())
        EXPECT_EQ(barkeep::BarExtensions::ToBar(h.Get())->State(), ResourceState::Full);

    // At the output zone the carrier takes the three drinks, one per interval.
    MoveTo(carrier, OutputOf(machine));
    // Three hand-overs at 0.1 s fit easily into this second.
    Seconds(1.0f);
    EXPECT_EQ(machine.giver->ObjectCount(), 0);
    EXPECT_EQ(carrier.GetObjectCountByResource(glass, ResourceState::Full), 3);
    // The carrier is still standing in the output zone, so the input zone is the only one it has
    // left.
    EXPECT_EQ(carrier.exitCalls, 1) << "leaving the input zone is reported once";
}

TEST_F(DrinkProductionTest, FullInputStackHoldsBothTimersAndAGlassInFlightIsNotTaken) {
    MachineOptions options;
    options.capacity = 2;
    // The wait is far longer than the test, so the input stack changes only by hand-overs.
    options.convertInterval = 100.0f;  // no conversion in this test
    Machine machine = MakeMachine(options);
    CarrierDouble& carrier = MakeCarrier("Player");
    Fill(carrier, 4, ResourceState::Empty);
    Steps(10);
    MoveTo(carrier, InputOf(machine));
    Seconds(1.0f);
    EXPECT_EQ(machine.receiver->ResourceStack()->ObjectCount(), 2);
    EXPECT_EQ(TrayCount(carrier), 2);
    // The stack is full by now. Equal readings half a second later show that both timers stand
    // still, where running or restarting ones would differ.
    const float inUse = machine.receiver->InUsingTimer();
    const float next = machine.receiver->ReceiveTimer();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(machine.receiver->InUsingTimer(), inUse);
    EXPECT_FLOAT_EQ(machine.receiver->ReceiveTimer(), next);

    // Right after a hand-over the newest glass is still flying: the machine takes the one below.
    barkeep::ResourceObject* settled = machine.receiver->ResourceStack()->GetObjectList()[1].Get();
    barkeep::ResourceObject* fresh = NewGlass(ResourceState::Empty);
    // No frame is stepped between this call and the query, so the new glass cannot have landed
    // yet.
    machine.receiver->ResourceStack()->ReceiveObject(fresh);
    EXPECT_EQ(machine.receiver->GetObjectFromStack(), settled);
}

TEST_F(DrinkProductionTest, FullCarrierAloneInOutputZoneIsToldAtEveryAttempt) {
    Machine machine = MakeMachine({});
    for (int i = 0; i < 2; ++i) machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    // One empty glass fills the capacity of 1, so every attempt to hand over a drink must fail and
    // both drinks must stay.
    CarrierDouble& carrier = MakeCarrier("Player", 1);
    Fill(carrier, 1, ResourceState::Empty);
    Steps(10);
    MoveTo(carrier, OutputOf(machine));
    Seconds(1.0f);  // about ten attempts at 0.1 s
    EXPECT_EQ(machine.giver->ObjectCount(), 2);
    // One second at 0.1 s gives about ten attempts. The range allows for the frame of entry and
    // for timers that advance in steps of 0.02 s.
    EXPECT_GE(carrier.maxCapacityCalls, 8);
    EXPECT_LE(carrier.maxCapacityCalls, 11);
}

TEST_F(DrinkProductionTest, OutputZoneServesHigherPriorityThenOrderOfEntry) {
    Machine machine = MakeMachine({});
    for (int i = 0; i < 3; ++i) machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    CarrierDouble& first = MakeCarrier("First", 5, 0);
    CarrierDouble& second = MakeCarrier("Second", 5, 0);
    Steps(10);
    MoveTo(first, OutputOf(machine));
    // This step makes the first carrier enter a frame earlier; without it the order of entry would
    // not be settled.
    Steps(1);
    MoveTo(second, OutputOf(machine));
    // A quarter of a second has room for two hand-overs at 0.1 s, which leaves one of the three
    // drinks for the priority check.
    Seconds(0.25f);
    EXPECT_EQ(TrayCount(first), 2) << "equal priority: the one that entered first is served";
    EXPECT_EQ(TrayCount(second), 0);

    second.SetPriority(1);
    Seconds(0.1f);
    EXPECT_EQ(TrayCount(second), 1) << "a strictly higher priority wins";

    // Closed gate: objects stay, the timer keeps cycling.
    machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    // The three earlier drinks are gone, so the one just added is alone. Both carriers still have
    // room, which means only the closed gate can keep it there.
    machine.giver->CanGiveResource().SetValue(false);
    Seconds(0.5f);
    EXPECT_EQ(machine.giver->ObjectCount(), 1);
}

TEST_F(DrinkProductionTest, SpawnerWaitsItsDelayAndStopsAtItsStackSize) {
    barkeep::ResourceSpawner& spawner = MakeSpawner({0, 0, 6}, 3, 0.1f, 0.5f);
    int fullFrames = 0;
    spawner.SpawningStatusUpdate.Subscribe([&](bool spawned) {
        if (!spawned) ++fullFrames;
    });
    Seconds(0.4f);
    EXPECT_EQ(spawner.Giver()->ObjectCount(), 0) << "nothing before the start delay";
    // The delay of 0.5 s and three glasses at 0.1 s take about 0.8 s of the 1.4 s run so far. That
    // leaves some 30 full frames, well above the 10 asked for.
    Seconds(1.0f);
    EXPECT_EQ(spawner.Giver()->ObjectCount(), 3);
    EXPECT_GT(fullFrames, 10) << "a full giver reports every frame";
    for (const auto& h : spawner.Giver()->ResourceStack()->GetObjectList())
        EXPECT_EQ(barkeep::BarExtensions::ToBar(h.Get())->State(), ResourceState::Empty);

    // Taking one lets it make one more, never a fourth.
    CarrierDouble& carrier = MakeCarrier("Player", 1);
    Steps(5);
    MoveTo(carrier, spawner.ResourceGivePoint());
    // The carrier has room for one glass, so the stack drops from 3 to 2 and the rest of the half
    // second is enough to fill it again.
    Seconds(0.5f);
    EXPECT_EQ(TrayCount(carrier), 1);
    EXPECT_EQ(spawner.Giver()->ObjectCount(), 3);
}

TEST_F(DrinkProductionTest, MachineScoresAndAssistantReservation) {
    MachineOptions options;
    options.capacity = 4;
    options.inputLimiter = 2;
    options.outputLimiter = 4;
    options.convertInterval = 100.0f;
    Machine machine = MakeMachine(options);
    Steps(1);
    EXPECT_FLOAT_EQ(machine.converter->NeedabilityScore(), 1.0f) << "empty on both sides";
    // This is the input limiter of 2, not the capacity of 4. The score divides by it too: with the
    // capacity, one glass would give 1 - 1/4 = 0.75.
    EXPECT_EQ(machine.receiver->GetFixedLimiterForAssistant(), 2);
    for (int i = 0; i < 2; ++i) machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    machine.receiver->ResourceStack()->ReceiveObject(NewGlass(ResourceState::Empty));
    // input 1 - 1/2 = 0.5, output 1 - 2/4 = 0.5
    EXPECT_FLOAT_EQ(machine.converter->NeedabilityScore(), 0.5f);

    // Without a spawner of its input no assistant is sent; with one, it is.
    EXPECT_EQ(manager->GetAvailableResourceConverterForAssistant(), nullptr);
    // The spawner makes empty glasses of the same kind, which is just what the machine's receiver
    // accepts.
    MakeSpawner({0, 0, 6}, 3, 0.1f);
    EXPECT_EQ(manager->GetAvailableResourceConverterForAssistant(), machine.converter);

    engine::SceneObject& assistantObject = world.CreateObject("Assistant");
    auto& assistant = assistantObject.AddComponent<barkeep::ResourceCarrierAssistant>();
    machine.converter->SetTargetedAssistant(&assistant);
    EXPECT_FLOAT_EQ(machine.converter->NeedabilityScore(), 0.0f) << "a reserved machine scores 0";
    EXPECT_FLOAT_EQ(manager->GetFillResourceConverterNeedability(), 0.0f);
    // Null frees the machine. No frame has run since the stacks were filled, so the earlier score
    // must come back unchanged.
    machine.converter->SetTargetedAssistant(nullptr);
    EXPECT_FLOAT_EQ(machine.converter->NeedabilityScore(), 0.5f);
}

TEST_F(DrinkProductionTest, ConversionLengthChangeAppliesToTheNextConversionOnly) {
    MachineOptions options;
    options.convertInterval = 0.0f;
    options.jumpSeconds = 0.1f;
    options.onPointSeconds = 0.0f;
    options.conversionSeconds = 1.0f;
    Machine machine = MakeMachine(options);
    Steps(2);
    machine.receiver->ResourceStack()->InitializeWithObjects({NewGlass(ResourceState::Empty)});
    // Ten steps are 0.2 s: 0.1 s for the jump and about 0.1 s of the conversion.
    Steps(10);  // the jump is over, the one-second conversion is running
    ASSERT_TRUE(machine.converter->IsConverting());
    machine.length->FloatReference().SetValue(0.1f);
    // About 0.7 s have passed since the glass was put in. The old length ends near 1.1 s, whereas
    // a wait that took up the new 0.1 s would be over by now.
    Seconds(0.5f);
    EXPECT_TRUE(machine.converter->IsConverting()) << "the running wait keeps its length";
    Seconds(0.7f);
    EXPECT_FALSE(machine.converter->IsConverting());
    EXPECT_EQ(machine.giver->ObjectCount(), 1);

    machine.receiver->ResourceStack()->InitializeWithObjects({NewGlass(ResourceState::Empty)});
    // The jump and the new length take 0.2 s together, which fits here; with the old length it
    // would be 1.1 s.
    Seconds(0.4f);
    EXPECT_EQ(machine.giver->ObjectCount(), 2) << "the next conversion uses the new length";
}

TEST_F(DrinkProductionTest, DeactivatedMachineFinishesItsGlassInsteadOfStrandingIt) {
    Machine machine = MakeMachine({});
    Steps(2);
    machine.receiver->ResourceStack()->InitializeWithObjects({NewGlass(ResourceState::Empty)});
    // By default the wait, jump and pause take 0.5 s and the conversion another 0.5 s, so the
    // glass is midway through.
    Seconds(0.5f);
    ASSERT_TRUE(machine.converter->IsConverting());
    // No frame is stepped before the checks, so the glass must reach the output within this very
    // call.
    machine.root->SetActive(false);
    EXPECT_FALSE(machine.converter->IsConverting());
    EXPECT_EQ(machine.giver->ObjectCount(), 1);
    machine.root->SetActive(true);
    machine.receiver->ResourceStack()->InitializeWithObjects({NewGlass(ResourceState::Empty)});
    // A whole cycle takes 1.0 s, so this leaves half a second to spare.
    Seconds(1.5f);
    EXPECT_EQ(machine.giver->ObjectCount(), 2) << "the machine works again after re-activation";
}

}  // namespace
}  // namespace bar_test
