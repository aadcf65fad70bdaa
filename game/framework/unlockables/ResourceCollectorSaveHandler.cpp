/*
 * Carries a payment zone's progress between the save database and the collector. Load reads the
 * record and restores the collector from it. Afterwards the completion event and the save
 * manager's upload event both lead to UploadData, which takes a fresh amount from the collector.
 * The completion flag lives in _collectData between writes and, once set by a completion, stays
 * true.
 */
#include "game/framework/unlockables/ResourceCollectorSaveHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/Payload.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

// The handle stores the component base, so the interface is reached by a cross cast each time. An
// empty handle leads to a new search.
IValueCollector* ResourceCollectorSaveHandler::Collector() {
    if (auto* collector = dynamic_cast<IValueCollector*>(_collector.Get())) return collector;
    IValueCollector* collector = GetComponent<IValueCollector>();
    if (!collector) {
        VaskelLogger::LogError("no payment collector on this object", this);
        return nullptr;
    }
    _collector = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(collector));
    return collector;
}

void ResourceCollectorSaveHandler::Load() {
    IValueCollector* collector = Collector();
    if (!collector) return;
    // Subscribed before Initialize, so a completion that follows the restore cannot be missed.
    _completedToken = collector->OnCollectCompleted().Subscribe(this, &ResourceCollectorSaveHandler::SaveEventInvoked);
    _collectData = SaveManager::Download<ResourceCollectData>(_databaseKey);
    // A saved -5 is restored as 0, while the completion flag is kept as loaded. KeepUnreadableCopy
    // is called before a later upload can overwrite the key.
    if (_collectData.collectedAmount < 0) {
        VaskelLogger::LogError("a negative amount is saved under " + _databaseKey +
                                   "; nothing counts as paid",
                               this);
        SaveManager::KeepUnreadableCopy(_databaseKey);
        _collectData.collectedAmount = 0;
    }
    collector->Initialize(_collectData.collectedAmount, _collectData.collectEventInvoked);
}

// Subscribes even when Load found no collector; UploadData then searches again and writes nothing
// if there is still none.
void ResourceCollectorSaveHandler::OnStart() {
    _uploadToken = SaveManager::OnUpload.Subscribe(this, &ResourceCollectorSaveHandler::UploadData);
}

void ResourceCollectorSaveHandler::OnDestroy() {
    if (_uploadToken) SaveManager::OnUpload.Unsubscribe(_uploadToken);
    _uploadToken = {};
    // Reads the cached handle instead of calling Collector(), so teardown starts no new search and
    // logs no error.
    if (auto* collector = dynamic_cast<IValueCollector*>(_collector.Get()); collector && _completedToken)
        collector->OnCollectCompleted().Unsubscribe(_completedToken);
    _completedToken = {};
}

// The flag must be set before the upload, or the record written now would still call the
// completion unhandled.
void ResourceCollectorSaveHandler::SaveEventInvoked() {
    _collectData.collectEventInvoked = true;
    UploadData();
}

void ResourceCollectorSaveHandler::UploadData() {
    IValueCollector* collector = Collector();
    if (!collector) return;
    // With 70 landed and 30 in flight, 100 is stored, so payment under way is not lost.
    _collectData.collectedAmount = collector->CurrentValueIncludingPending();
    SaveManager::Upload(_databaseKey, _collectData);  // marks the save manager dirty
}

struct ResourceCollectorSaveHandlerFields {
    static void Describe(engine::ClassBuilder<ResourceCollectorSaveHandler>& c) {
        c.Field("_databaseKey", &ResourceCollectorSaveHandler::_databaseKey);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceCollectorSaveHandler, engine::Component>("ResourceCollectorSaveHandler",
                                                                       &ResourceCollectorSaveHandlerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
