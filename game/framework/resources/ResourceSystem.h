#pragma once
// The wallet: the amounts of a list of resource kinds, persisted together as one JSON object
// (resource id -> amount) under one key of one save database. A database subsystem: a subsystem
// loader downloads it at scene creation and uploads it before every save.
//
// Download picks each kind's amount: the saved one when present (0 included), else the kind's
// entry in the default values, else the kind's own starting amount; it initializes the kind with
// it (dropping every earlier AmountChanged subscriber) and then subscribes to the kind, so any
// change raises Updated. Members of the saved object whose id is no longer listed are kept.
// A saved amount outside 0..int maximum (the file may hold any number) loads clamped, with a
// warning.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/IDatabaseSubsystem.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/utilities/OrderedMap.h"

namespace barkeep {

struct ResourceDefaultValueHolder {
    engine::Handle<barkeep::Resource> Resource;
    int DefaultValue = 0;
};

class ResourceSystem : public engine::Asset, public IDatabaseSubsystem {
public:
    engine::Event<>& Updated() override { return _updated; }
    void Download() override;
    void Upload() override;

    const std::vector<engine::Handle<Resource>>& Resources() const { return _resources; }
    // The wallet as last read or written.
    const OrderedMap<int>& ResourceData() const { return _resourceData; }

    // For systems set up in code (tests, tools); content sets these through the registry.
    void Configure(int databaseId, std::string saveSystemKey, std::vector<engine::Handle<Resource>> resources,
                   std::vector<ResourceDefaultValueHolder> defaults = {});

private:
    friend struct ResourceSystemFields;
    void OnResourceAmountChanged(int amount);
    // A saved number as an amount: below 0 gives 0, past the int maximum gives the maximum, a
    // fraction is dropped (each logged).
    int SavedAmount(const std::string& id, double saved) const;

    int _databaseId = -1;
    std::string _saveSystemKey;
    std::vector<engine::Handle<Resource>> _resources;
    std::vector<ResourceDefaultValueHolder> _resourceDefaultValues;
    engine::Event<> _updated;
    OrderedMap<int> _resourceData;
};

}  // namespace barkeep
