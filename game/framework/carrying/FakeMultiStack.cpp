/*
 * Spreads objects over several columns and finds them again. Counting by resource, searching and
 * taking share Matches as their test, and both TryGetObject overloads go through Take, where
 * objects leave the tray. Columns are held as handles, so a destroyed column is skipped and its
 * objects no longer count. No total is cached: each query walks the columns again.
 */
#include "game/framework/carrying/FakeMultiStack.h"

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/ScratchVectors.h"
#include "game/framework/resourceobjects/BarExtensions.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace barkeep {

// The kind is tested first, so the error about a plain object appears only when its kind already
// fits. Any returns before the cast, which is why plain objects match it without a log line.
bool FakeMultiStack::Matches(const ResourceObject& object, const barkeep::Resource* resource, ResourceState state) {
    if (resource && object.Resource() != resource) return false;
    if (state == ResourceState::Any) return true;
    const auto* bar = dynamic_cast<const BarResourceObject*>(&object);
    if (!bar) {
        engine::Log::Error("FakeMultiStack: a resource state was asked of a tray holding a plain resource object", &object);
        return false;
    }
    return bar->State() == state;
}

void FakeMultiStack::Columns(std::vector<Column*>& columns) const {
    columns.clear();
    for (const auto& h : _stacksList)
        if (Column* c = h.Get()) columns.push_back(c);
}

void FakeMultiStack::SetColumns(const std::vector<Column*>& columns) {
    _stacksList.clear();
    for (Column* c : columns) _stacksList.emplace_back(c);
}

int FakeMultiStack::ObjectCount() const {
    int count = 0;
    for (const auto& column : _stacksList)
        if (const Column* c = column.Get()) count += c->ObjectCount();
    return count;
}

int FakeMultiStack::GetObjectCountByResource(const barkeep::Resource* resource, ResourceState state) const {
    int count = 0;
    for (const auto& column : _stacksList)
        if (Column* c = column.Get())
            for (const auto& h : c->GetObjectList())
                if (ResourceObject* o = h.Get(); o && Matches(*o, resource, state)) ++count;
    return count;
}

// Stops at the first match. True does not promise that the bar overload of TryGetObject succeeds:
// with state Any a plain object matches here but is passed over there.
bool FakeMultiStack::HasObject(const barkeep::Resource* resource, ResourceState state) const {
    for (const auto& column : _stacksList)
        if (Column* c = column.Get())
            for (const auto& h : c->GetObjectList())
                if (ResourceObject* o = h.Get(); o && Matches(*o, resource, state)) return true;
    return false;
}

void FakeMultiStack::ReceiveObject(ResourceObject* resourceObject) {
    if (!resourceObject) return;
    Column* target = nullptr;
    // The strict comparison keeps the earlier of equal columns: counts of 3, 2 and 2 select the
    // second one.
    for (const auto& column : _stacksList)
        if (Column* c = column.Get(); c && (!target || c->ObjectCount() < target->ObjectCount())) target = c;
    if (!target) {
        engine::Log::Error("FakeMultiStack: the tray has no columns; the object stays where it is", this);
        return;
    }
    target->ReceiveObject(resourceObject);
}

ResourceObject* FakeMultiStack::Take(const barkeep::Resource* resource, ResourceState state, bool barObjectsOnly) {
    static thread_local engine::ScratchVectors<Column*> scratch;  // storage kept between takes
    // The vector is borrowed from storage kept per thread, so order is valid only while borrowed
    // is in scope.
    auto borrowed = scratch.Borrow();
    std::vector<Column*>& order = *borrowed;
    Columns(order);
    // Fullest first; a stable insertion keeps equally full columns in list order.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && order[j]->ObjectCount() > order[j - 1]->ObjectCount(); --j)
            std::swap(order[j], order[j - 1]);
    // After the sort, columns holding 2, 5 and 5 objects are visited as second, third, first.
    for (Column* column : order) {
        const auto& list = column->GetObjectList();
        // Walks down from the end of the list, which is the top of the column. The index is signed
        // so that an empty list starts at -1 and skips the loop; an unsigned one would wrap round.
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            ResourceObject* o = list[static_cast<size_t>(i)].Get();
            if (!o || !Matches(*o, resource, state)) continue;
            // Checked before taking: a plain object asked for as a bar object stays in its column.
            if (barObjectsOnly && !BarExtensions::ToBar(o)) {
                engine::Log::Warning(
                    "FakeMultiStack: a plain resource object cannot be handed over as a bar resource object; it stays "
                    "in the tray",
                    o);
                continue;
            }
            // The search has to end here, because GetObject takes the entry out and the indexes
            // above it shift.
            return column->GetObject(i);
        }
    }
    return nullptr;
}

bool FakeMultiStack::TryGetObject(const barkeep::Resource* resource, ResourceState state,
                                  BarResourceObject*& resourceObject) {
    // Passing true keeps plain objects out of the result. Otherwise one could leave its column,
    // turn into null in ToBar and be lost while the caller sees false.
    resourceObject = BarExtensions::ToBar(Take(resource, state, true));
    return resourceObject != nullptr;
}

bool FakeMultiStack::TryGetObject(const barkeep::Resource* resource, ResourceState state,
                                  ResourceObject*& resourceObject) {
    resourceObject = Take(resource, state, false);
    return resourceObject != nullptr;
}

void FakeMultiStack::Test_Receive(barkeep::Resource* resource, ResourceState state) {
    const glm::vec3 position = GetTransform().Position() - glm::vec3(0.0f, 0.0f, 2.0f);
    if (BarResourceObject* object = BarResourceObjectPool::Get(resource, state, position)) ReceiveObject(object);
}

void FakeMultiStack::Test_Give(barkeep::Resource* resource, ResourceState state) {
    // The type of this variable selects the overload that also hands over plain objects.
    ResourceObject* object = nullptr;
    if (TryGetObject(resource, state, object) && object) object->ReturnToPool();
}

}  // namespace barkeep
