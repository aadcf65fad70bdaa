#pragma once
// Persists one single-resource payment zone under `_databaseKey` in the default save database,
// as {"collectedAmount": int, "collectEventInvoked": bool}. Loaded at order 10, after the
// unlockable objects: restores the collector (absent key: nothing paid, not handled); then writes
// on completion and on every upload of the save manager.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/ILoadable.h"
#include "game/framework/save/Payload.h"
#include "game/framework/collecting/IValueCollector.h"

namespace barkeep {

struct ResourceCollectData {
    int collectedAmount = 0;
    bool collectEventInvoked = false;
};
BARKEEP_PAYLOAD_FIELDS(ResourceCollectData, collectedAmount, collectEventInvoked)

class ResourceCollectorSaveHandler : public engine::Component, public ILoadable {
public:
    int LoadOrder() const override { return COLLECTOR_SAVE_HANDLER; }
    void Load() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetDatabaseKey(std::string key) { _databaseKey = std::move(key); }
    const ResourceCollectData& CollectData() const { return _collectData; }

private:
    friend struct ResourceCollectorSaveHandlerFields;
    // The collector on this object, found on first use (logged when missing).
    IValueCollector* Collector();
    void SaveEventInvoked();
    void UploadData();

    std::string _databaseKey;
    engine::Handle<engine::Component> _collector;  // the collector component, once found
    ResourceCollectData _collectData;
    engine::EventToken _completedToken;
    engine::EventToken _uploadToken;
};

}  // namespace barkeep
