/*
 * Builds bar scenes in code for the tests: carriers, zones, stacks, a beer machine, a glass
 * spawner, tables, loose glasses and customers. The constructor readies the world first, and what
 * is built later shares that world and, where it needs one, the same glass kind. The larger
 * builders create their root inactive, add and configure its parts, and activate it last, so that
 * no part is switched on before its setup is in place. Tests then move carriers or fill stacks and
 * step frames to let things happen.
 */
#include "BarScene.h"

#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/units/UnitStats.h"

namespace bar_test {

BarSceneTest::BarSceneTest() {
    engine::PhysicsWorld::Of(world);
    // Loaded once: the machine, the spawner and NewGlass all use this pointer, and tests count a
    // carrier's glasses by it.
    glass = assets.Load<barkeep::BarResource>("resources/objects/Glass.json");
    // A template that does not load is skipped, and the constructor goes on to the manager without
    // it.
    if (engine::Template* pools = content.LoadTemplate("game/Pools.template.json")) engine::Instantiate(*pools);
    engine::SceneObject& bar = world.CreateObject("Bar Manager");
    manager = &bar.AddComponent<barkeep::BarManager>();
}

// This body runs before the members are destroyed, so the objects go while the tweens, assets and
// content still exist.
BarSceneTest::~BarSceneTest() { world.DestroyAllObjects(); }

// The carrier stays parked at Away() until a test moves it, so nothing is handed over while its
// tray is being filled.
CarrierDouble& BarSceneTest::MakeCarrier(const std::string& name, int capacity, int priority) {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetActive(false);
    o.GetTransform().SetPosition(Away());
    o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& unit = o.AddComponent<barkeep::Unit>();
    // The capacity is set as a stat of the unit, not on the tray or its column. A capacity of 1
    // and one glass on the tray make a full carrier.
    unit.SetStatsByType({{barkeep::UnitStatType::StackCapacity, std::make_shared<barkeep::UnitStatInt>(capacity)}});
    auto& tray = o.AddComponent<barkeep::FakeMultiStack>();
    tray.SetColumns({&MakeColumn(o, "Tray")});
    auto& carrier = o.AddComponent<CarrierDouble>();
    carrier.Configure(&tray, &unit, nullptr);
    carrier.SetPriority(priority);
    carrier.SetCanInteract(true);
    o.SetActive(true);
    return carrier;
}

barkeep::SimpleTrigger& BarSceneTest::MakeZone(engine::SceneObject& object) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 1, 2});
    box.SetTrigger(true);
    auto& trigger = object.AddComponent<barkeep::SimpleTrigger>();
    trigger.SetTriggerType(barkeep::TriggerType::Layer);
    // This is a bit mask, not a layer number: 1 sets bit 0 and so means layer 0, while layer 2
    // would need 4.
    trigger.SetTriggerLayerMask(engine::LayerMask{1});
    return trigger;
}

barkeep::SingleColumnResourceStack& BarSceneTest::MakeColumn(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
    auto& column = o.AddComponent<barkeep::SingleColumnResourceStack>();
    barkeep::ObjectTravelTweenSettings quick;
    // A received glass flies for 0.1 s, which is five steps of 0.02 s. Tests that step ten frames
    // after filling a stack rely on this being short.
    quick.Duration = 0.1f;
    quick.RotationDuration = 0.1f;
    column.SetReceiveAnimationSettings(quick);
    return column;
}

// The pointers in the returned Machine refer to objects that the world holds, so they are good
// only until those objects are destroyed.
Machine BarSceneTest::MakeMachine(const MachineOptions& m) {
    Machine machine;
    engine::SceneObject& root = world.CreateObject("Beer Machine");
    root.SetActive(false);
    root.GetTransform().SetPosition(m.position);
    machine.root = &root;

    engine::SceneObject& in = world.CreateObject("Input Zone", &root.GetTransform());
    in.GetTransform().SetLocalPosition({-2, 0.5f, 0});
    barkeep::SimpleTrigger& inZone = MakeZone(in);
    machine.receiver = &in.AddComponent<barkeep::ResourceReceiver>();
    // A constant curve keeps the hand-over pace the same however long a carrier stands in the
    // zone, so tests can work out attempts: 1 s at 0.1 s gives about ten.
    machine.receiver->Configure(glass, barkeep::ResourceState::Empty, m.capacity, m.inputLimiter,
                                &MakeColumn(in, "Input Stack"), &inZone,
                                engine::AnimationCurve::Constant(0, 10, m.interval));

    engine::SceneObject& out = world.CreateObject("Output Zone", &root.GetTransform());
    // The zones sit at x = -2 and x = 2 and are 2 wide, which leaves a gap of 2 between them. A
    // carrier of radius 0.3 is therefore never in both at once.
    out.GetTransform().SetLocalPosition({2, 0.5f, 0});
    barkeep::SimpleTrigger& outZone = MakeZone(out);
    machine.giver = &out.AddComponent<barkeep::ResourceGiver>();
    machine.giver->Configure(m.outputLimiter, &MakeColumn(out, "Output Stack"), &outZone,
                             engine::AnimationCurve::Constant(0, 10, m.interval));

    engine::SceneObject& point = world.CreateObject("Converting Point", &root.GetTransform());
    point.GetTransform().SetLocalPosition({0, 1, 0});
    // The conversion time sits in a holder that the converter and the returned Machine both point
    // to, so a test can change it while the machine runs.
    machine.length = &root.AddComponent<barkeep::FloatReferenceHolder>();
    machine.length->FloatReference().SetValue(m.conversionSeconds);

    barkeep::ResourceConverter::Setup setup;
    setup.receiver = machine.receiver;
    setup.giver = machine.giver;
    setup.convertedResource = glass;
    setup.state = barkeep::ResourceState::Full;
    setup.convertingPoint = &point.GetTransform();
    setup.jump.Duration = m.jumpSeconds;
    setup.convertIntervalSeconds = m.convertInterval;
    setup.convertingDelaySeconds = machine.length;
    setup.delayOnPointSeconds = m.onPointSeconds;
    // Without a controller no Animator is added and setup.animator keeps its default.
    if (m.controller) {
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetController(m.controller);
        setup.animator = &animator;
    }
    machine.converter = &root.AddComponent<barkeep::ResourceConverter>();
    machine.converter->Configure(setup);
    root.SetActive(true);
    return machine;
}

barkeep::ResourceSpawner& BarSceneTest::MakeSpawner(const glm::vec3& position, int stackSize, float interval,
                                                     float delay) {
    engine::SceneObject& root = world.CreateObject("Glass Spawner");
    root.SetActive(false);
    root.GetTransform().SetPosition(position);
    engine::SceneObject& zone = world.CreateObject("Spawner Zone", &root.GetTransform());
    zone.GetTransform().SetLocalPosition({0, 0.5f, 0});
    barkeep::SimpleTrigger& trigger = MakeZone(zone);
    auto& giver = zone.AddComponent<barkeep::ResourceGiver>();
    // The hand-over pace is fixed at 0.1 s here; the interval parameter paces only the spawning.
    giver.Configure(stackSize, &MakeColumn(zone, "Spawn Stack"), &trigger, engine::AnimationCurve::Constant(0, 10, 0.1f));
    auto& capacity = root.AddComponent<barkeep::IntReferenceHolder>();
    // The spawner reads its limit from this holder while the giver was given the number itself.
    // Both get stackSize, so they agree at the start, and a test that changes one must mind the
    // other.
    capacity.IntReference().SetValue(stackSize);
    auto& rate = root.AddComponent<barkeep::FloatReferenceHolder>();
    rate.FloatReference().SetValue(interval);
    auto& spawner = root.AddComponent<barkeep::ResourceSpawner>();
    barkeep::ResourceSpawner::Setup setup;
    setup.giver = &giver;
    setup.stackCapacity = &capacity;
    setup.spawnPoint = &root.GetTransform();
    setup.resource = glass;
    setup.state = barkeep::ResourceState::Empty;
    setup.delayOnProductionStart = delay;
    setup.spawnIntervalSeconds = &rate;
    spawner.Configure(setup);
    root.SetActive(true);
    return spawner;
}

Table BarSceneTest::MakeTable(const glm::vec3& position, int seatCount, float actionTime) {
    Table t;
    engine::SceneObject& root = world.CreateObject("Bar Table");
    root.SetActive(false);
    root.GetTransform().SetPosition(position);
    t.root = &root;

    engine::SceneObject& zone = world.CreateObject("Service Zone", &root.GetTransform());
    zone.GetTransform().SetLocalPosition({0, 0.5f, 0});
    barkeep::SimpleTrigger& trigger = MakeZone(zone);

    engine::SceneObject& seats = world.CreateObject("Seats", &root.GetTransform());
    for (int i = 0; i < seatCount; ++i) {
        engine::SceneObject& s = world.CreateObject("Seat " + std::to_string(i), &seats.GetTransform());
        // Seat 0 goes to x = -0.8 and later ones to x = 0.8, so positions are distinct for up to
        // two seats.
        s.GetTransform().SetLocalPosition({i == 0 ? -0.8f : 0.8f, 0, 0});
        engine::SceneObject& holder = world.CreateObject("Glass Holder", &s.GetTransform());
        holder.GetTransform().SetLocalPosition({0, 0.8f, 0});
        auto& seat = s.AddComponent<barkeep::BarTableSeat>();
        barkeep::SeatBase::Setup setup;
        setup.seatPoint = &s.GetTransform();
        setup.resourceObjectHolder = &holder.GetTransform();
        setup.jump.Duration = 0.1f;
        setup.delayForArrowAppearOnDirty = 0.2f;
        seat.Configure(setup);
        t.seats.push_back(&seat);
    }

    engine::SceneObject& barObject = world.CreateObject("Request Bar", &root.GetTransform());
    barObject.SetActive(false);
    engine::SceneObject& items = world.CreateObject("Items", &barObject.GetTransform());
    // The component sits on the root, not on the hidden bar object, so activating the root enables
    // it while the bar itself stays hidden.
    t.requestBar = &root.AddComponent<barkeep::RequestBarForTable>();
    t.requestBar->Configure(&barObject, content.LoadTemplate("bar/RequestBarItem.template.json"), &items.GetTransform());

    engine::SceneObject& fight = world.CreateObject("Fighting Point", &root.GetTransform());
    auto& point = fight.AddComponent<barkeep::FightingPoint>();

    t.table = &root.AddComponent<barkeep::BarTable>();
    barkeep::TableBase::Setup setup;
    // The table is given only the parent of the seats. The list in t.seats is for the tests, and
    // its index is the order of creation.
    setup.seatsParent = &seats.GetTransform();
    setup.trigger = &trigger;
    setup.requestBar = t.requestBar;
    setup.fightingPoint = &point;
    setup.actionTime = actionTime;
    t.table->Configure(setup);
    root.SetActive(true);
    return t;
}

barkeep::BarResourceObject* BarSceneTest::NewGlass(barkeep::ResourceState state) {
    // The glass waits at Away(), clear of the zones near the origin, until the caller hands it to
    // a stack or carrier.
    return barkeep::BarResourceObjectPool::Get(glass, state, glm::vec3(Away()));
}

CustomerDouble& BarSceneTest::MakeCustomer(const std::string& name) {
    // Only the double is added, with no collider, unit or tray, so tests drive a customer by calls
    // and not by walking it into zones.
    return world.CreateObject(name).AddComponent<CustomerDouble>();
}

}  // namespace bar_test
