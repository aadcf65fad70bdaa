/*
 * Builds the bar that the customer tests run in, in code apart from the glass kind and the pools,
 * which come from content. The constructor prepares what every test shares: physics, a walkable
 * floor, the glass, the pools, the manager, an exit and an animator controller. The Make functions
 * then add a table, a line or a customer on demand and return pointers or references to objects
 * that belong to the world. Objects with several linked components are built inactive, wired
 * together and only then activated, so they never run half configured. Time moves only when a test
 * steps the world.
 */
#include "CustomersFixture.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/serialize/Instantiate.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/resourcing/ResourceGiver.h"
#include "game/bar/resourcing/ResourceSpawner.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/framework/values/ReferenceHolders.h"

namespace customers_test {

namespace {

// Makes a layer with one looping state named after it, so "Base" gets "Base Idle". Fades only need
// a layer to exist, not a real clip.
engine::AnimatorLayer OneStateLayer(const std::string& name) {
    engine::AnimatorLayer layer;
    layer.name = name;
    engine::AnimatorState state;
    state.name = name + " Idle";
    state.clip.loop = true;
    layer.states.push_back(state);
    return layer;
}

}  // namespace

// Member initialisers have already run here, so the tween system, the asset database and the
// content loader are ready. The floor is built and installed before any customer with an agent can
// be made.
CustomersTest::CustomersTest() {
    engine::PhysicsWorld::Of(world);
    engine::nav::NavMeshSource source;
    // A flat floor of 40 by 40 units at height 0, centred on the origin. Places where customers
    // walk have to lie within 20 units of the centre on both axes, as the exit below does.
    source.floorRects.push_back({{-20.0f, -20.0f}, {20.0f, 20.0f}, 0.0f});
    nav = engine::nav::NavigationSystem::Install(world, engine::nav::NavMesh::Build(source));

    glass = assets.Load<barkeep::BarResource>("resources/objects/Glass.json");
    // If the template fails to load, the constructor carries on without the pools, and the failure
    // shows up later in tests that draw on them.
    if (engine::Template* pools = content.LoadTemplate("game/Pools.template.json")) engine::Instantiate(*pools);
    manager = &world.CreateObject("Bar Manager").AddComponent<barkeep::BarManager>();
    exitPoint = &world.CreateObject("Exit");
    exitPoint->GetTransform().SetPosition({-15.0f, 0.0f, -10.0f});

    // Tests address these parameters by name, as with "Speed" and "Sit", so a renamed entry has to
    // be changed there too.
    controller.parameters = {{"Sit", engine::AnimatorParameterType::Bool, 0.0f},
                             {"Drink", engine::AnimatorParameterType::Bool, 0.0f},
                             {"Speed", engine::AnimatorParameterType::Float, 0.0f},
                             {"FightState", engine::AnimatorParameterType::Float, 0.0f},
                             {"Laying", engine::AnimatorParameterType::Bool, 0.0f},
                             {"BrokeTable", engine::AnimatorParameterType::Trigger, 0.0f},
                             {"HitFromKicker", engine::AnimatorParameterType::Trigger, 0.0f}};
    // The order gives each layer its index: Base is 0, Drinking is 1 and Angry is 2. Tests fade
    // layers by number, so add new names at the end.
    for (const char* name : {"Base", "Drinking", "Angry", "Fighting", "Hit", "Drunk"})
        controller.layers.push_back(OneStateLayer(name));
}

// Objects go first, while the controller, navigation and content they point to still exist;
// members are destroyed only after this body has run.
CustomersTest::~CustomersTest() { world.DestroyAllObjects(); }

void CustomersTest::MakeGlassOrderable() {
    engine::SceneObject& machine = world.CreateObject("Beer Machine");
    // Stays inactive until the converter has its resource and its delay holder. The spawner object
    // below follows the same order.
    machine.SetActive(false);
    auto& length = machine.AddComponent<barkeep::FloatReferenceHolder>();
    length.FloatReference().SetValue(1.0f);
    barkeep::ResourceConverter::Setup convert;
    convert.convertedResource = glass;
    convert.convertingDelaySeconds = &length;
    machine.AddComponent<barkeep::ResourceConverter>().Configure(convert);
    machine.SetActive(true);

    engine::SceneObject& spawnerObject = world.CreateObject("Glass Spawner");
    spawnerObject.SetActive(false);
    // Near the far edge of the floor, away from the tables and lines the tests set up around the
    // middle.
    spawnerObject.GetTransform().SetPosition({0, 0, 18});
    auto& trigger = spawnerObject.AddComponent<barkeep::SimpleTrigger>();
    trigger.SetTriggerType(barkeep::TriggerType::Layer);
    auto& stack = spawnerObject.AddComponent<barkeep::SingleColumnResourceStack>();
    auto& giver = spawnerObject.AddComponent<barkeep::ResourceGiver>();
    giver.Configure(1, &stack, &trigger, engine::AnimationCurve::Constant(0, 10, 0.1f));
    auto& capacity = spawnerObject.AddComponent<barkeep::IntReferenceHolder>();
    capacity.IntReference().SetValue(0);  // registered, never spawns
    barkeep::ResourceSpawner::Setup spawn;
    spawn.giver = &giver;
    spawn.stackCapacity = &capacity;
    spawn.resource = glass;
    spawnerObject.AddComponent<barkeep::ResourceSpawner>().Configure(spawn);
    spawnerObject.SetActive(true);
}

// Seats alternate left and right, and each pair moves one unit further along z. With four seats
// the local positions are (-1, 0, 0), (1, 0, 0), (-1, 0, 1) and (1, 0, 1). The table is configured
// with the parent of the seats, so the seats are created under it before the root is activated.
BarTableParts CustomersTest::MakeTable(const glm::vec3& position, int seatCount) {
    BarTableParts t;
    engine::SceneObject& root = world.CreateObject("Bar Table");
    root.SetActive(false);
    root.GetTransform().SetPosition(position);
    t.root = &root;

    engine::SceneObject& seats = world.CreateObject("Seats", &root.GetTransform());
    for (int i = 0; i < seatCount; ++i) {
        engine::SceneObject& s = world.CreateObject("Seat " + std::to_string(i), &seats.GetTransform());
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        s.GetTransform().SetLocalPosition({side, 0.0f, static_cast<float>(i / 2)});
        // Turns the seat's forward axis towards the middle: a yaw of 90 degrees points a left seat
        // along +x, and -90 points a right seat along -x.
        s.GetTransform().SetLocalEulerAngles({0.0f, side < 0 ? 90.0f : -90.0f, 0.0f});
        engine::SceneObject& holder = world.CreateObject("Glass Holder", &s.GetTransform());
        // Measured in the seat's turned space, so forward is towards the table. For seat 0 at x =
        // -1 the glass stands at x = -0.6 and height 0.8 from the table's root.
        holder.GetTransform().SetLocalPosition({0, 0.8f, 0.4f});
        auto& seat = s.AddComponent<barkeep::BarTableSeat>();
        barkeep::SeatBase::Setup setup;
        setup.seatPoint = &s.GetTransform();
        setup.resourceObjectHolder = &holder.GetTransform();
        setup.jump.Duration = 0.1f;
        seat.Configure(setup);
        t.seats.push_back(&seat);
    }
    engine::SceneObject& zone = world.CreateObject("Service Zone", &root.GetTransform());
    auto& trigger = zone.AddComponent<barkeep::SimpleTrigger>();
    trigger.SetTriggerType(barkeep::TriggerType::Layer);
    engine::SceneObject& moneyObject = world.CreateObject("Money Pile", &root.GetTransform());
    t.money = &moneyObject.AddComponent<barkeep::MultiColumnResourceStack>();
    t.money->SetVisibleCapacity(false, 0);

    t.table = &root.AddComponent<barkeep::BarTable>();
    barkeep::TableBase::Setup setup;
    setup.seatsParent = &seats.GetTransform();
    setup.moneyStack = t.money;
    setup.trigger = &trigger;
    t.table->Configure(setup);
    root.SetActive(true);
    return t;
}

// The front of the line is at the end of the path, not its start: a line from -10 to -2 has its
// first place at x = -2, and newcomers queue behind it towards -10.
barkeep::Queue& CustomersTest::MakeQueue(float startX, float endX, float spacing) {
    engine::SceneObject& o = world.CreateObject("Entrance Line");
    auto& queue = o.AddComponent<barkeep::Queue>();
    queue.SetPath(engine::BezierPath::FromVertices({{startX, 0.0f, 0.0f}, {endX, 0.0f, 0.0f}}));
    queue.SetSpacing(spacing, 0.001f);
    queue.SetDelays(0.1f, 0.1f);
    return queue;
}

// Assembles the whole customer while it is inactive. The line side and the customer point at each
// other, so both components must exist before they are linked, and activation comes last.
CustomerParts CustomersTest::MakeCustomer(const std::string& name, const glm::vec3& position,
                                          const barkeep::CustomerBase::Timing& timing) {
    CustomerParts p;
    engine::SceneObject& o = world.CreateObject(name);
    o.SetActive(false);
    o.GetTransform().SetPosition(position);
    p.object = &o;
    p.agent = &o.AddComponent<engine::nav::NavMeshAgent>();
    p.agent->SetSpeed(4.0f);
    // From standing, full speed of 4 is reached in 0.1 s, about three steps, so walking times stay
    // close to distance divided by speed.
    p.agent->SetAcceleration(40.0f);
    p.agent->SetRadius(0.3f);
    p.agent->SetStoppingDistance(0.05f);
    auto& walker = o.AddComponent<barkeep::CharacterControllerDestination>();
    walker.SetAgent(p.agent);
    // Holds the same value as the agent's speed above; change the two together.
    walker.BaseMoveSpeedReference().SetValue(4.0f);
    p.animator = &o.AddComponent<engine::Animator>();
    p.animator->SetController(&controller);
    o.AddComponent<barkeep::CharAnimatorManager>().SetAnimator(p.animator);

    p.alertBox = &world.CreateObject("Alert", &o.GetTransform());
    p.alertBox->SetActive(false);
    p.alert = &o.AddComponent<barkeep::CustomerAlertBox>();
    p.alert->SetAlertBox(p.alertBox);
    engine::SceneObject& hand = world.CreateObject("Hand", &o.GetTransform());
    hand.GetTransform().SetLocalPosition({0.3f, 1.0f, 0.3f});

    p.queueCustomer = &o.AddComponent<barkeep::QueueCustomer>();
    p.queueCustomer->SetCharacterController(&walker);
    p.customer = &o.AddComponent<barkeep::BarCustomer>();
    p.customer->Configure(timing);
    // The glass is the only drink on the list, so an order can be for nothing else.
    p.customer->SetDrinks({glass}, {3}, 1);
    p.customer->SetParts(p.queueCustomer, p.agent, p.alert, &hand.GetTransform());
    p.queueCustomer->SetCustomer(p.customer);
    p.queueCustomer->SetUpCustomer(&exitPoint->GetTransform());
    o.SetActive(true);
    return p;
}

// Takes the glass from the pool that the constructor's template sets up, at a fixed point above
// the floor. Callers that need it elsewhere have to move it.
barkeep::BarResourceObject* CustomersTest::NewGlass(barkeep::ResourceState state) {
    return barkeep::BarResourceObjectPool::Get(glass, state, glm::vec3(0.0f, 1.0f, 15.0f));
}

// Counts log records, not occurrences: a record that holds the fragment twice adds one. Case
// matters, and an empty fragment matches every record.
size_t CustomersTest::LogCount(const std::string& fragment) {
    size_t n = 0;
    for (const auto& r : log.Sink().Records())
        if (r.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace customers_test
