#pragma once
// State of a PhysicsWorld shared by its source files. The simulation types are only declared
// here; the files that use them include the simulation headers themselves.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PairMap.h"

class b2World;
class b2Body;

namespace engine {

class ContactRecorder;
class LayerContactFilter;

// One registered collider. Slot 0 is never used; a free slot has serial 0.
struct ColliderEntry {
    Handle<Collider> collider;
    ObjectId object;
    b2Body* body = nullptr;  // owned by the simulation world; null while the shape is invalid
    ColliderShape shape;     // as of the last sync
    uint32_t serial = 0;     // registration number, unique for the process
    int layer = 0;
    bool trigger = false;
    bool reportedInvalid = false;
};

// A reported pair; A is the collider with the lower serial. `entered` bit 1 = A's side got its
// enter, bit 2 = B's side.
struct PairSlots {
    uint32_t slotA = 0, slotB = 0;
};
struct PairRecord {
    PairSlots slots;
    uint8_t entered = 0;
};

struct TriggerEvent {
    uint64_t key = 0;
    Handle<Collider> receiver;
    Handle<Collider> other;
    uint32_t receiverSerial = 0;
    uint8_t side = 0;  // the receiver's bit in PairRecord::entered
    bool enter = false;
    bool done = false;
};

inline uint64_t PairKey(uint32_t serialA, uint32_t serialB) {
    if (serialA > serialB) std::swap(serialA, serialB);
    return (uint64_t(serialA) << 32) | serialB;
}

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Slots of registered colliders whose broad-phase box overlaps [lo, hi], in serial order.
    void Query(glm::vec2 lo, glm::vec2 hi, std::vector<uint32_t>& out);

    std::unique_ptr<b2World> sim;
    std::unique_ptr<ContactRecorder> recorder;
    std::unique_ptr<LayerContactFilter> filter;
    std::vector<ColliderEntry> entries;
    std::vector<uint32_t> freeSlots;
    size_t registered = 0;
    PairMap<PairSlots> touching;  // filled by the contact callbacks
    PairMap<PairRecord> reported;
    std::vector<TriggerEvent> pendingExits;  // queued by unregistering colliders
    std::vector<TriggerEvent> dispatching;   // the events of the step being delivered
    size_t dispatchPos = 0;
    bool dispatchActive = false;
    std::vector<uint64_t> keys;         // scratch for the step
    std::vector<uint64_t> endingKeys;   // scratch for Unregister
    std::vector<uint32_t> candidates;   // scratch for queries
    uint64_t settingsVersion = 0;
    // What the last sync saw: queries sync again when any of these moved on.
    uint64_t changes = 0;
    uint64_t syncedChanges = ~uint64_t(0);
    uint64_t syncedFrame = ~uint64_t(0);
    uint64_t syncedStep = ~uint64_t(0);
};

}  // namespace engine
