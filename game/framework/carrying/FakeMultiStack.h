#pragma once
// A carrier's tray: single-column stacks side by side, filled evenly. A received object goes to
// the column with the fewest objects (the first of equals); a wanted object is looked for from
// the fullest column to the emptiest (equals in list order), topmost match first, and taken out
// at its index (the column closes the gap).
//
// Matching (resource, state): the kind equals `resource` or `resource` is null (any kind), and
// `state` is Any or the object, as a bar resource object, is in that state. Asking a concrete
// state of a plain resource object is a configuration error (logged, no match).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/ResourceState.h"
#include "game/framework/stacks/SingleColumnStack.h"

namespace barkeep {

class FakeMultiStack : public engine::Component {
public:
    using Column = SingleColumnStack<ResourceObject>;

    int ObjectCount() const;
    int GetObjectCountByResource(const barkeep::Resource* resource, ResourceState state) const;
    bool HasObject(const barkeep::Resource* resource, ResourceState state) const;
    void ReceiveObject(ResourceObject* resourceObject);
    // The matching bar resource object taken out of its column, or nullptr (and false) when none
    // matches. A matching plain resource object (possible with state Any) is not taken: it stays
    // in the tray (logged) and the search goes on.
    bool TryGetObject(const barkeep::Resource* resource, ResourceState state, BarResourceObject*& resourceObject);
    // The matching object of any type taken out of its column, or nullptr (and false).
    bool TryGetObject(const barkeep::Resource* resource, ResourceState state, ResourceObject*& resourceObject);
    // Debug: a new bar object of the kind and state from the pool, two units behind the tray
    // along world z, received; and a matching object (of any type) taken and returned to its pool.
    void Test_Receive(barkeep::Resource* resource, ResourceState state);
    void Test_Give(barkeep::Resource* resource, ResourceState state);

    // The live columns in designer order, into `columns` (cleared first; its storage is reused).
    void Columns(std::vector<Column*>& columns) const;
    void SetColumns(const std::vector<Column*>& columns);

    // Whether an object matches (resource, state); logs the configuration error described above.
    static bool Matches(const ResourceObject& object, const barkeep::Resource* resource, ResourceState state);

private:
    friend struct CarrierFields;
    // The first match in search order, taken out of its column; with `barObjectsOnly`, plain
    // objects are passed over and left where they are.
    ResourceObject* Take(const barkeep::Resource* resource, ResourceState state, bool barObjectsOnly);
    std::vector<engine::Handle<Column>> _stacksList;
};

}  // namespace barkeep
