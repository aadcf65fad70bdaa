/*
 * Hands out the ids that handles hold in place of pointers. Constructing an Object takes a slot in
 * one shared table; destroying or retiring it empties the slot and moves its generation on, so
 * Find gives nullptr for the old id. Emptied slots are chained through nextFree and reused before
 * the table grows.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Slot table behind every ObjectId. Main thread only, like all object code.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is reserved for "none"
    uint32_t firstFree = 0;
    size_t live = 0;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (firstFree != 0) {
            index = firstFree;
            firstFree = slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        ++live;
        return ObjectId{index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size()) return;
        Slot& slot = slots[id.index];
        // A second removal of the same id stops here: after RetireId the destructor still passes
        // the old id, whose generation no longer matches, so live and the free list change only
        // once.
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        slot.nextFree = firstFree;
        firstFree = id.index;
        --live;
    }

    Object* Find(ObjectId id) const {
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() { Table().Remove(id_); }

void Object::RetireId() { Table().Remove(id_); }

Object* Object::Find(ObjectId id) { return Table().Find(id); }

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
