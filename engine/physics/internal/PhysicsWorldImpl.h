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
    // Keys of its reported pairs, so ending them needs no scan of every pair. Pairs that ended
    // since may linger here (they are no longer in `reported`); NotePair drops them once they
    // outnumber the live ones.
    std::vector<uint64_t> pairKeys;
    uint32_t livePairs = 0;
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
    uint32_t nextSameOther = ~uint32_t(0);  // the next event of its queue with the same `other`
};

inline uint64_t IdKey(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

// Trigger events in delivery order. The events naming one collider as `other` are chained, so
// the exits about a collider being destroyed are found without scanning the queue.
class TriggerEventQueue {
public:
    static constexpr uint32_t kEnd = ~uint32_t(0);

    void Push(TriggerEvent ev) {
        const auto index = static_cast<uint32_t>(events_.size());
        ev.nextSameOther = kEnd;
        if (const uint64_t key = IdKey(ev.other.Id()); key != 0) {
            auto it = byOther_.find(key);
            if (it == byOther_.end()) {
                byOther_.emplace(key, Chain{index, index});
            } else {
                events_[it->second.last].nextSameOther = index;
                it->second.last = index;
            }
        }
        events_.push_back(ev);
    }
    TriggerEvent& operator[](size_t i) { return events_[i]; }
    size_t size() const { return events_.size(); }
    void clear() {
        events_.clear();
        byOther_.clear();
    }
    void swap(TriggerEventQueue& other) noexcept {
        events_.swap(other.events_);
        std::swap(byOther_, other.byOther_);
    }
    // The first event naming `other`, then each next one; kEnd after the last.
    uint32_t FirstNaming(ObjectId other) {
        auto it = byOther_.find(IdKey(other));
        return it == byOther_.end() ? kEnd : it->second.first;
    }
    uint32_t NextNaming(uint32_t index) const { return events_[index].nextSameOther; }
    void ForgetNaming(ObjectId other) { byOther_.erase(IdKey(other)); }

private:
    struct Chain {
        uint32_t first = 0, last = 0;
    };
    std::vector<TriggerEvent> events_;
    PairMap<Chain> byOther_;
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
    // Records a new reported pair, in `reported` and with both colliders.
    void AddReported(uint64_t key, PairSlots slots);
    // Forgets a reported pair (its key stays in the colliders' lists until they are tidied).
    void EraseReported(PairMap<PairRecord>::iterator it);

    std::unique_ptr<b2World> sim;
    std::unique_ptr<ContactRecorder> recorder;
    std::unique_ptr<LayerContactFilter> filter;
    std::vector<ColliderEntry> entries;
    std::vector<uint32_t> freeSlots;
    size_t registered = 0;
    PairMap<PairSlots> touching;  // filled by the contact callbacks
    PairMap<PairRecord> reported;
    TriggerEventQueue pendingExits;  // queued by unregistering colliders
    TriggerEventQueue dispatching;   // the events of the step being delivered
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
