/*
 * Runs trigger detection on a gravity-free Box2D world that mirrors the scene's colliders on the
 * floor plane. Each registered collider has a slot and a serial. OnPhysicsStep copies transforms
 * into the bodies, steps the simulation and compares the touching pairs with those already
 * reported, queueing exits and then enters. Delivery waits until the step is over, because
 * listeners run game code that may change colliders. An unregistered collider leaves its exits in
 * pendingExits, for the next step or for DeliverExitsAbout, whichever comes first. Scene queries
 * use the same bodies after SyncIfStale.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Smallest sizes handed to the simulation; degenerate shapes would break its broad phase.
constexpr float kMinRadius = 0.001f;
constexpr float kMinHalfExtent = 0.005f;

uint32_t g_nextSerial = 0;

// Serials are shared by all physics worlds and grow with each registration, so sorting by serial
// gives registration order until the counter wraps.
uint32_t NextSerial() {
    if (++g_nextSerial == 0) ++g_nextSerial;  // 0 means "not registered"
    return g_nextSerial;
}

// The weak pointer leaves ownership with the world, which holds the system through AddSystem. The
// World pointer serves only as a key to compare.
struct Installed {
    const World* world;
    std::weak_ptr<PhysicsWorld> physics;
};
std::vector<Installed>& Registry() {
    static std::vector<Installed> registry;
    return registry;
}

uint32_t SlotOf(b2Fixture* fixture) { return static_cast<uint32_t>(fixture->GetUserData().pointer); }

// Position and angle are left out because SetTransform can change them on an existing body. The
// height range is left out because a fixture has none.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.radius == b.radius && a.halfExtents == b.halfExtents;
}

}  // namespace

// Records the pairs of touching fixtures; nothing else runs inside the simulation step.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld::Impl& impl) : impl_(impl) {}

    void BeginContact(b2Contact* contact) override {
        if (auto pair = Pair(contact)) impl_.touching.emplace(pair->first, pair->second);
    }
    // Destroying a body also ends its contacts and comes through here. Its entry must still hold
    // its serial at that moment, or the key would not match the recorded pair.
    void EndContact(b2Contact* contact) override {
        if (auto pair = Pair(contact)) impl_.touching.erase(pair->first);
    }

private:
    std::optional<std::pair<uint64_t, PairSlots>> Pair(b2Contact* contact) const {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) return std::nullopt;
        uint32_t a = SlotOf(fa), b = SlotOf(fb);
        // Puts the lower serial first, so the key does not depend on which fixture Box2D calls A:
        // serials 7 and 4 are stored as 4, then 7.
        if (impl_.entries[a].serial > impl_.entries[b].serial) std::swap(a, b);
        return std::make_pair(PairKey(impl_.entries[a].serial, impl_.entries[b].serial), PairSlots{a, b});
    }
    PhysicsWorld::Impl& impl_;
};

// The layer collision matrix, plus: at least one side is a trigger, never two colliders of one object.
class LayerContactFilter final : public b2ContactFilter {
public:
    LayerContactFilter(PhysicsWorld::Impl& impl, const PhysicsSettings& settings)
        : impl_(impl), settings_(settings) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!fa->IsSensor() && !fb->IsSensor()) return false;
        const ColliderEntry& a = impl_.entries[SlotOf(fa)];
        const ColliderEntry& b = impl_.entries[SlotOf(fb)];
        if (a.object == b.object) return false;
        // The layers are the copies held in the entries, so a changed layer counts only once
        // SyncTransforms has stored it.
        return settings_.LayersCollide(a.layer, b.layer);
    }

private:
    PhysicsWorld::Impl& impl_;
    const PhysicsSettings& settings_;
};

namespace {

// Wakes the dynamic bodies whose fixtures overlap a box: a new body laid over a sleeping
// trigger must be seen by it.
class WakeOverlapping final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

// Wakes a changed body and, for a static one (it never wakes itself), the bodies it overlaps.
void WakeAround(b2World& sim, b2Body& body) {
    body.SetAwake(true);
    if (body.GetType() != b2_staticBody) return;
    WakeOverlapping wake;
    // Circle and box shapes have a single broad-phase proxy, so index 0 covers the whole fixture.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) sim.QueryAABB(&wake, f->GetAABB(0));
}

class QueryCollector final : public b2QueryCallback {
public:
    explicit QueryCollector(std::vector<uint32_t>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(SlotOf(fixture));
        return true;
    }

private:
    std::vector<uint32_t>& out_;
};

}  // namespace

// Slot 0 is a placeholder that is never handed out: Register appends after it and SyncTransforms
// starts at 1.
PhysicsWorld::Impl::Impl() : sim(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), entries(1) {
    // Triggers that stand still fall asleep and leave the step: each awake body is an island of
    // its own, and the library times every island it solves (several clock reads each). A body
    // is woken whenever it moves, is refiltered or has a new body laid over it, so contacts of
    // sleeping bodies are only left alone while nothing about them changes.
    sim->SetAllowSleeping(true);
}

PhysicsWorld::Impl::~Impl() = default;

// Box2D's tree stores enlarged boxes and reports them in its own order. Callers must therefore
// still test the exact shape, while the sort gives them a stable registration order.
void PhysicsWorld::Impl::Query(glm::vec2 lo, glm::vec2 hi, std::vector<uint32_t>& out) {
    out.clear();
    b2AABB box;
    box.lowerBound = b2Vec2(lo.x, lo.y);
    box.upperBound = b2Vec2(hi.x, hi.y);
    QueryCollector collector(out);
    sim->QueryAABB(&collector, box);
    std::sort(out.begin(), out.end(), [this](uint32_t a, uint32_t b) { return entries[a].serial < entries[b].serial; });
}

void PhysicsWorld::Impl::AddReported(uint64_t key, PairSlots slots) {
    // The pair must be in reported before its key is pushed, because the tidy below discards keys
    // that are not found there.
    reported.emplace(key, PairRecord{slots, 0});
    for (uint32_t slot : {slots.slotA, slots.slotB}) {
        ColliderEntry& e = entries[slot];
        e.pairKeys.push_back(key);
        ++e.livePairs;
        // With 4 live pairs the list is tidied once it holds more than 24 keys. The constant keeps
        // entries with few pairs from being tidied at almost every push.
        if (e.pairKeys.size() > 2 * size_t(e.livePairs) + 16) {
            // Drop ended pairs and repeats; amortised over the pushes since the last tidy.
            std::erase_if(e.pairKeys, [this](uint64_t k) { return !reported.contains(k); });
            std::sort(e.pairKeys.begin(), e.pairKeys.end());
            e.pairKeys.erase(std::unique(e.pairKeys.begin(), e.pairKeys.end()), e.pairKeys.end());
        }
    }
}

// The key stays in both entries' pairKeys, which saves searching those lists. Code that reads them
// must therefore check each key against reported, as Unregister and the tidy do.
void PhysicsWorld::Impl::EraseReported(PairMap<PairRecord>::iterator it) {
    for (uint32_t slot : {it->second.slots.slotA, it->second.slots.slotB}) {
        ColliderEntry& e = entries[slot];
        if (e.livePairs > 0) --e.livePairs;
    }
    reported.erase(it);
}

namespace {

// Builds from e.shape and e.trigger, so callers store the new values first. Replacing a body drops
// its touching pairs, but keys depend on serials alone: a contact that the next step finds again
// is still in reported and causes neither an exit nor a second enter.
void BuildBody(b2World& sim, ColliderEntry& e, uint32_t slot) {
    if (e.body) {
        sim.DestroyBody(e.body);  // ends its contacts through the recorder
        e.body = nullptr;
    }
    b2BodyDef def;
    // Triggers are dynamic so they meet static, solid colliders; sensors never push anything.
    def.type = e.trigger ? b2_dynamicBody : b2_staticBody;
    def.position = b2Vec2(e.shape.center.x, e.shape.center.y);
    def.angle = e.shape.kind == ColliderShape::Kind::Box ? e.shape.angle : 0.0f;
    def.allowSleep = true;  // see the constructor of Impl: moves and changes wake it
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    e.body = sim.CreateBody(&def);

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (e.shape.kind == ColliderShape::Kind::Circle) {
        circle.m_radius = std::max(e.shape.radius, kMinRadius);
        fixture.shape = &circle;
    } else {
        box.SetAsBox(std::max(e.shape.halfExtents.x, kMinHalfExtent), std::max(e.shape.halfExtents.y, kMinHalfExtent));
        fixture.shape = &box;
    }
    fixture.isSensor = e.trigger;
    fixture.density = 1.0f;
    // This is how the recorder, filter and queries get from a fixture back to its entry.
    fixture.userData.pointer = slot;
    e.body->CreateFixture(&fixture);
    WakeAround(sim, *e.body);
}

}  // namespace

// --- installation -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->recorder = std::make_unique<ContactRecorder>(*impl_);
    impl_->filter = std::make_unique<LayerContactFilter>(*impl_, settings_);
    impl_->sim->SetContactListener(impl_->recorder.get());
    impl_->sim->SetContactFilter(impl_->filter.get());
    impl_->settingsVersion = settings_.Version();
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive this physics world are marked unregistered, so their later calls to
    // Unregister do nothing and they can register elsewhere.
    for (ColliderEntry& e : impl_->entries) {
        if (Collider* c = e.collider.Get()) c->physicsSerial_ = 0;
    }
    impl_->sim->SetContactListener(nullptr);
    // When the last shared pointer is gone, lock already fails for this very object, so the empty
    // result is what removes its own entry.
    std::erase_if(Registry(), [this](const Installed& i) {
        auto p = i.physics.lock();
        return !p || p.get() == this;
    });
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    auto& registry = Registry();
    // Purging first matters for more than tidiness: a new World could be placed at the address of
    // a destroyed one and would otherwise match its stale entry.
    std::erase_if(registry, [](const Installed& i) { return i.physics.expired(); });
    for (const Installed& i : registry)
        if (i.world == &world) return i.physics.lock().get();  // the world keeps it alive
    return nullptr;
}

// Creates the physics world on first use, so the first collider enabled in a world installs the
// system.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* found = Find(world)) return *found;
    auto physics = std::make_shared<PhysicsWorld>(world);
    world.AddSystem(physics);
    Registry().push_back({&world, physics});
    return *physics;
}

size_t PhysicsWorld::ColliderCount() const { return impl_->registered; }

// --- registration -----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.physicsSerial_ != 0) return;
    Impl& m = *impl_;
    uint32_t slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m.entries.size());
        m.entries.emplace_back();
    }
    ColliderEntry& e = m.entries[slot];
    std::vector<uint64_t> keys = std::move(e.pairKeys);  // emptied, with its storage, by Unregister
    e = ColliderEntry{};
    e.pairKeys = std::move(keys);
    e.collider = collider;
    e.object = collider.GetObject().Id();
    // Slots are reused, so a slot number alone does not identify a registration. A new serial on
    // every enable lets stale slots and queued events be recognised.
    e.serial = NextSerial();
    e.layer = collider.Layer();
    e.trigger = collider.IsTrigger();
    e.shape = collider.WorldShape();
    collider.physicsSlot_ = slot;
    collider.physicsSerial_ = e.serial;
    ++m.registered;
    ++m.changes;
    // Without a body the entry stays registered but no query finds it. SyncTransforms builds the
    // body as soon as the shape is finite.
    if (e.shape.IsFinite()) {
        BuildBody(*m.sim, e, slot);
    } else {
        e.reportedInvalid = true;
        Log::Error("collider has a non-finite position or size; it takes no part in physics until fixed", &collider);
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    Impl& m = *impl_;
    const uint32_t serial = collider.physicsSerial_;
    const uint32_t slot = collider.physicsSlot_;
    if (serial == 0) return;
    // Cleared before anything else, so a repeated call returns early and Deliver drops events
    // still queued for this collider as receiver.
    collider.physicsSerial_ = 0;
    if (slot >= m.entries.size() || m.entries[slot].serial != serial) return;

    // End its pairs, in key order: the other side gets an exit if its enter was delivered.
    m.endingKeys.clear();
    // pairKeys may hold ended pairs and repeats, hence the lookup here and the removal of
    // duplicates below.
    for (uint64_t key : m.entries[slot].pairKeys)
        if (m.reported.contains(key)) m.endingKeys.push_back(key);
    std::sort(m.endingKeys.begin(), m.endingKeys.end());
    m.endingKeys.erase(std::unique(m.endingKeys.begin(), m.endingKeys.end()), m.endingKeys.end());
    for (uint64_t key : m.endingKeys) {
        auto it = m.reported.find(key);
        const PairRecord record = it->second;
        m.EraseReported(it);
        // The upper half of the key is side A's serial. If 7 leaves the pair (4, 7), the upper
        // half is 4, so the other collider is slotA and its side bit is 1.
        const bool selfIsA = uint32_t(key >> 32) == serial;
        const uint32_t otherSlot = selfIsA ? record.slots.slotB : record.slots.slotA;
        const uint8_t otherSide = selfIsA ? 2 : 1;
        // A side that never received its enter gets no exit either, which keeps the two calls
        // matched.
        if (!(record.entered & otherSide)) continue;
        const ColliderEntry& other = m.entries[otherSlot];
        TriggerEvent ev;
        ev.key = key;
        ev.receiver = other.collider;
        ev.other = collider;
        ev.receiverSerial = other.serial;
        ev.side = otherSide;
        m.pendingExits.Push(ev);
    }

    ColliderEntry& e = m.entries[slot];
    // The body goes while the entry still has its serial, since the recorder needs it to erase the
    // ended contacts from touching. Resetting the entry first would leave those pairs behind.
    if (e.body) m.sim->DestroyBody(e.body);
    std::vector<uint64_t> keys = std::move(e.pairKeys);  // keeps its storage for the slot's next collider
    e = ColliderEntry{};
    keys.clear();
    e.pairKeys = std::move(keys);
    m.freeSlots.push_back(slot);
    --m.registered;
    ++m.changes;
}

void PhysicsWorld::OnObjectDestroyed(SceneObject& object) {
    // Colliders unregister when disabled; this catches any of the object's that did not, in
    // registration order.
    Impl& m = *impl_;
    // Handles are kept instead of pointers because the exits sent for one collider run game code
    // that may destroy the next one.
    std::vector<std::pair<uint32_t, Handle<Collider>>> left;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* c = dynamic_cast<Collider*>(object.ComponentAt(i));
        if (!c || c->physicsSerial_ == 0 || c->physicsSlot_ >= m.entries.size()) continue;
        const ColliderEntry& e = m.entries[c->physicsSlot_];
        if (e.serial == c->physicsSerial_ && e.collider == c) left.emplace_back(e.serial, *c);
    }
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [serial, handle] : left) {
        if (Collider* c = handle.Get()) {
            Unregister(*c);
            DeliverExitsAbout(*c);
        }
    }
}

// --- step -------------------------------------------------------------------------------------

void PhysicsWorld::MarkChanged() { ++impl_->changes; }

void PhysicsWorld::SyncIfStale() {
    const Impl& m = *impl_;
    const TimeState& clock = world_.Clock();
    // A run of queries pays for one pass as long as the change count, the frame and the physics
    // step all equal those of the last synchronisation.
    if (m.syncedChanges != m.changes || m.syncedFrame != clock.frameCount || m.syncedStep != clock.physicsStepCount)
        SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
    Impl& m = *impl_;
    m.syncedChanges = m.changes;
    m.syncedFrame = world_.Clock().frameCount;
    m.syncedStep = world_.Clock().physicsStepCount;
    // A matrix edit can affect existing contacts of any collider, so a new version has every body
    // refiltered in this pass.
    const bool refilterAll = m.settingsVersion != settings_.Version();
    m.settingsVersion = settings_.Version();
    for (uint32_t slot = 1; slot < m.entries.size(); ++slot) {
        ColliderEntry& e = m.entries[slot];
        if (e.serial == 0) continue;
        Collider* c = e.collider.Get();
        if (!c) continue;  // its disable handler unregisters it
        const ColliderShape shape = c->WorldShape();
        // An existing body keeps its last finite placement. The flag limits the log to one message
        // until the shape is finite again.
        if (!shape.IsFinite()) {
            if (!e.reportedInvalid) Log::Error("collider has a non-finite position or size; it stays where it was", c);
            e.reportedInvalid = true;
            continue;
        }
        e.reportedInvalid = false;
        const int layer = c->Layer();
        const bool trigger = c->IsTrigger();
        const bool layerChanged = layer != e.layer;
        e.layer = layer;
        // A new fixture is filtered with the layer stored just above, so this branch can skip the
        // move and refilter steps. It also gives a body to entries that were registered with a
        // non-finite shape.
        if (!e.body || trigger != e.trigger || !SameShape(shape, e.shape)) {
            e.trigger = trigger;
            e.shape = shape;
            BuildBody(*m.sim, e, slot);
            continue;
        }
        if (shape.center != e.shape.center || shape.angle != e.shape.angle) {
            const float angle = shape.kind == ColliderShape::Kind::Box ? shape.angle : 0.0f;
            WakeAround(*m.sim, *e.body);  // where it was: pairs there may end
            e.body->SetTransform(b2Vec2(shape.center.x, shape.center.y), angle);
            WakeAround(*m.sim, *e.body);
        }
        // Also takes in a change of height alone, which moves no body but is read by the queries.
        e.shape = shape;
        if (layerChanged || refilterAll) {
            // Refilter only marks the contacts for checking in the next step, and contacts between
            // sleeping bodies are passed over there, so the bodies are woken as well.
            e.body->GetFixtureList()->Refilter();
            WakeAround(*m.sim, *e.body);
        }
    }
}

void PhysicsWorld::OnPhysicsStep(float step) {
    Impl& m = *impl_;
    SyncTransforms();
    // One iteration of each kind is enough: the dynamic bodies are all sensors, so there is no
    // contact response to solve.
    m.sim->Step(step, 1, 1);

    // Pairs seen so far that stopped touching, then new pairs; both in serial order.
    m.dispatching.clear();
    // Exits queued by Unregister since the last step go first. The swap leaves pendingExits empty
    // for those that listeners cause during this delivery.
    m.dispatching.swap(m.pendingExits);
    m.keys.clear();
    for (const auto& [key, record] : m.reported)
        if (!m.touching.contains(key)) m.keys.push_back(key);
    std::sort(m.keys.begin(), m.keys.end());
    // The keys were collected first because EraseReported changes the map that the loop above
    // walks. Sorting them makes the event order independent of the map's order.
    for (uint64_t key : m.keys) {
        auto it = m.reported.find(key);
        const PairRecord record = it->second;
        m.EraseReported(it);
        const ColliderEntry& a = m.entries[record.slots.slotA];
        const ColliderEntry& b = m.entries[record.slots.slotB];
        if (record.entered & 1) m.dispatching.Push({key, a.collider, b.collider, a.serial, 1, false, false});
        if (record.entered & 2) m.dispatching.Push({key, b.collider, a.collider, b.serial, 2, false, false});
    }
    m.keys.clear();
    for (const auto& [key, slots] : m.touching) {
        if (m.reported.contains(key)) continue;
        Collider* a = m.entries[slots.slotA].collider.Get();
        Collider* b = m.entries[slots.slotB].collider.Get();
        if (!a || !b) continue;
        // Colliders of one hierarchy branch act as one body and never meet.
        Transform& ta = a->GetTransform();
        Transform& tb = b->GetTransform();
        // Such a pair is not added to reported, so it is examined again each step and gets its
        // enters if the objects are separated in the hierarchy while still touching.
        if (ta.IsChildOf(tb) || tb.IsChildOf(ta)) continue;
        m.keys.push_back(key);
    }
    std::sort(m.keys.begin(), m.keys.end());
    for (uint64_t key : m.keys) {
        const PairSlots slots = m.touching[key];
        // Reported means queued, not received: the entered bits start at 0, and Deliver sets each
        // side's bit when its enter comes round.
        m.AddReported(key, slots);
        const ColliderEntry& a = m.entries[slots.slotA];
        const ColliderEntry& b = m.entries[slots.slotB];
        m.dispatching.Push({key, a.collider, b.collider, a.serial, 1, true, false});
        m.dispatching.Push({key, b.collider, a.collider, b.serial, 2, true, false});
    }

    m.dispatchActive = true;
    for (m.dispatchPos = 0; m.dispatchPos < m.dispatching.size(); ++m.dispatchPos) {
        TriggerEvent& slot = m.dispatching[m.dispatchPos];
        if (slot.done) continue;
        // Marked before delivery, so a listener that destroys a collider cannot make
        // DeliverExitsAbout send this event a second time.
        slot.done = true;
        const TriggerEvent ev = slot;
        Deliver(ev);
    }
    m.dispatchActive = false;
    m.dispatching.clear();
}

void PhysicsWorld::DeliverExitsAbout(Collider& collider) {
    Impl& m = *impl_;
    const ObjectId gone = collider.Id();
    // Delivering runs game code, which may queue more events: indices stay valid, references
    // into the queue do not.
    auto deliverChain = [&](TriggerEventQueue& events, size_t from) {
        for (uint32_t i = events.FirstNaming(gone); i != TriggerEventQueue::kEnd; i = events.NextNaming(i)) {
            // Enters are left in the queue. Once the collider is unregistered its pairs are gone
            // from reported, so Deliver discards them.
            if (i < from || events[i].done || events[i].enter) continue;
            events[i].done = true;
            const TriggerEvent ev = events[i];
            Deliver(ev);
        }
    };
    // Starts after the current event, as everything up to dispatchPos has already been handled.
    if (m.dispatchActive) deliverChain(m.dispatching, m.dispatchPos + 1);
    deliverChain(m.pendingExits, 0);
    m.pendingExits.ForgetNaming(gone);  // all delivered; a later exit about it starts a new chain
}

void PhysicsWorld::Deliver(const TriggerEvent& ev) {
    Impl& m = *impl_;
    Collider* receiver = ev.receiver.Get();
    // Comparing serials also stops events from an earlier registration when the receiver was
    // disabled and enabled again in between.
    if (!receiver || receiver->physicsSerial_ != ev.receiverSerial) return;  // the gone side gets nothing
    if (!ev.other.Get()) return;
    if (ev.enter) {
        auto it = m.reported.find(ev.key);
        if (it == m.reported.end()) return;  // the pair ended before its enter came round
        // Set before the listeners run, so if one of them ends the pair, this side is already
        // known to be owed an exit.
        it->second.entered |= ev.side;
    }
    const Handle<SceneObject> objectHandle(receiver->GetObject());
    SceneObject* object = objectHandle.Get();
    if (!object->ActiveInHierarchy() || object->IsDestroyPending()) return;
    // The count is taken once, so components that a listener adds at the end do not receive the
    // current event.
    const size_t count = object->ComponentCount();
    for (size_t i = 0; i < count; ++i) {
        // Both handles are resolved again in every round, because the previous listener may have
        // destroyed the object or the other collider.
        object = objectHandle.Get();
        Collider* other = ev.other.Get();
        if (!object || !other || object->IsDestroyPending()) return;
        Component* component = object->ComponentAt(i);
        if (!component) return;
        auto* listener = dynamic_cast<ITriggerListener*>(component);
        if (!listener || !component->IsActiveAndEnabled() || component->IsDestroyPending()) continue;
        world_.Guard(component, [&] {
            if (ev.enter) listener->OnTriggerEnter(*other);
            else listener->OnTriggerExit(*other);
        });
    }
}

}  // namespace engine
