#pragma once
// Saves a resource stack as its objects' values, one byte per object from bottom to top
// (Base64 in the file), under _saveSystemKey in the default database; restores it at start as
// objects of _resource placed at once. An empty stack removes the key.
//
// A byte holds 0..255: a value outside that range is stored clamped to it (255 or 0) with a
// logged warning naming the key, instead of wrapping around.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/stacks/ObjectStackBase.h"

namespace barkeep {

class Resource;

class ResourceObjectStackValueOnlySaveHandler : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    // The save step, run on every save pass.
    void Save();
    // The byte form of the stack (clamped values warned about).
    std::vector<std::uint8_t> StackBytes() const;

    void Configure(std::string saveSystemKey, barkeep::Resource* resource, ObjectStackBase<ResourceObject>* stack);

private:
    friend struct CarrierFields;
    std::string _saveSystemKey;
    engine::Handle<barkeep::Resource> _resource;
    engine::Handle<ObjectStackBase<ResourceObject>> _resourceStack;
    engine::EventToken _uploadToken;
};

}  // namespace barkeep
