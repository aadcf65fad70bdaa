#pragma once
// Fills the stack on its own object at start: _startingAmount objects of _resource worth
// _valuePerObject each, from the resource object pool, placed at once (no travel, no
// notifications).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace barkeep {

class Resource;

class ResourceObjectStackInitializer : public engine::Component {
public:
    void OnStart() override;
    virtual void InitializeStack();

    void Configure(barkeep::Resource* resource, int valuePerObject, int startingAmount);

private:
    friend struct CarrierFields;
    engine::Handle<barkeep::Resource> _resource;
    int _valuePerObject = 0;
    int _startingAmount = 10;
};

}  // namespace barkeep
