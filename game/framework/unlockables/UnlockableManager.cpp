/*
 * Builds one live object per database entry, keeps them by guid, and answers lock queries and
 * unlock requests for the scene. Creation has a fixed order: claim the instance, read the save,
 * build the live objects, then link prerequisites by looking ids up in the finished map. The map
 * owns the objects while _ordered holds plain pointers into it, so both are filled and cleared
 * together. The static calls reach that state through the one instance, and the state is written
 * back whenever the save manager raises OnUpload.
 */
#include "game/framework/unlockables/UnlockableManager.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/Payload.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

namespace {

void LogNotFound(std::string_view id) {
    VaskelLogger::LogError("Unlockable with guid:[" + std::string(id) + "] was not found!");
}

// For calls that expect a manager and should log when there is none. The unsubscribe calls use
// Instance() instead, so they stay quiet during teardown.
UnlockableManager* Live() {
    UnlockableManager* manager = UnlockableManager::Instance();
    if (!manager) VaskelLogger::LogError("UnlockableManager: there is no unlockable manager in the scene");
    return manager;
}

}  // namespace

UnlockableManager::UnlockableManager() = default;
UnlockableManager::~UnlockableManager() { Clear(); }

void UnlockableManager::OnCreate() {
    // Returning here also keeps a duplicate from subscribing to uploads, where it would write its
    // own empty state over the real one.
    if (!RegisterInstance()) return;  // a duplicate goes at the end of the frame
    Load();
    ResolveDependencies(CreateLiveObjects());
    _uploadToken = SaveManager::OnUpload.Subscribe(this, &UnlockableManager::SaveToDatabase);
}

void UnlockableManager::OnDestroy() {
    // The token is empty when OnCreate returned early, so there is nothing to release then.
    if (_uploadToken) SaveManager::OnUpload.Unsubscribe(_uploadToken);
    _uploadToken = {};
    Clear();
}

// Reached from both OnDestroy and the destructor; a second run finds empty containers and does
// nothing.
void UnlockableManager::Clear() {
    // Groups point at live objects: drop every graph while all objects still exist.
    for (UnlockableLiveObject* live : _ordered) live->ClearDependencies();
    // The plain pointers go before the map that owns their targets.
    _ordered.clear();
    _liveObjects.clear();
}

void UnlockableManager::Load() {
    _saveData.clear();
    // The counter is shared by all JSON reads, so only its change across the download counts: 3
    // before and 5 after logs one error, while 3 and 3 logs none.
    const std::uint64_t warnings = JsonIn::WarningCount();
    if (!SaveManager::TryDownload(_saveSystemKey, _saveData)) _saveData.clear();
    if (JsonIn::WarningCount() != warnings)
        VaskelLogger::LogError("the saved \"unlockableData\" could not be read in full; "
                               "unreadable records take their defaults",
                               this);
    const UnlockableDatabase* database = _unlockableDatabase.Get();
    if (!database) {
        VaskelLogger::LogError("no unlockable database is set", this);
        return;
    }
    // Only ids without a record are seeded; a record that was read stays as it is, even where the
    // default differs.
    for (const UnlockableDataObject& entry : database->Unlockables())
        if (!_saveData.Contains(entry.Guid)) _saveData.Set(entry.Guid, {entry.UnlockedByDefault});
}

UnlockableManager::Created UnlockableManager::CreateLiveObjects() {
    Created created;
    const UnlockableDatabase* database = _unlockableDatabase.Get();
    if (!database) return created;
    const std::vector<UnlockableDataObject>& entries = database->Unlockables();
    if (entries.size() > MAX_UNLOCKABLES)
        VaskelLogger::LogError(database->Name() + " lists " + std::to_string(entries.size()) +
                                   " unlockables; only the first " + std::to_string(MAX_UNLOCKABLES) + " are used",
                               this);
    // The limit applies to list positions, not to objects made: an entry skipped below still uses
    // up its place, so index 4096 is not reached in either case.
    for (size_t i = 0; i < entries.size() && i < MAX_UNLOCKABLES; ++i) {
        const UnlockableDataObject& entry = entries[i];
        if (entry.Guid.empty()) {
            VaskelLogger::LogError("the unlockable \"" + entry.Name + "\" has no guid; it is left out",
                                   this);
            continue;
        }
        if (_liveObjects.contains(entry.Guid)) {
            VaskelLogger::LogError("the guid [" + entry.Guid + "] of \"" + entry.Name +
                                       "\" is listed twice; the first entry is used",
                                   this);
            continue;
        }
        const UnlockableObjectSaveData* saved = _saveData.Find(entry.Guid);
        // A record saved as locked still comes out open when the entry has since become unlocked
        // by default: false or true gives true.
        const bool unlocked = (saved && saved->Unlocked) || entry.UnlockedByDefault;
        auto live = std::make_unique<UnlockableLiveObject>(entry, unlocked);
        // Taken before the move empties the unique_ptr. The object itself stays put on the heap,
        // so the pointer outlives any rehash of the map.
        UnlockableLiveObject* raw = live.get();
        _liveObjects.emplace(entry.Guid, std::move(live));
        _ordered.push_back(raw);
        created.emplace_back(&entry, raw);
    }
    return created;
}

// Needs the complete set of live objects, because an entry may name a prerequisite that comes
// later in the list.
void UnlockableManager::ResolveDependencies(const Created& created) {
    for (const auto& [entry, live] : created) live->AttachDependencies(BuildDependencies(*entry));
}

std::unique_ptr<UnlockableGroupCollection> UnlockableManager::BuildDependencies(const UnlockableDataObject& entry) {
    std::vector<std::unique_ptr<UnlockableGroup>> groups;
    // Counts ids over all groups of the entry, including ids that name nothing.
    size_t ids = 0;
    for (const UnlockableDataObjectIdsArray& group : entry.Dependencies) {
        std::vector<UnlockableLiveObject*> members;
        for (const std::string& id : group.UnlockableIds) {
            // Ids 1 to 256 pass and the 257th stops the loop; the check after the loop then ends
            // the outer one too.
            if (++ids > MAX_DEPENDENCY_IDS) break;
            if (UnlockableLiveObject* member = Find(id)) members.push_back(member);
            else LogNotFound(id);
        }
        if (ids > MAX_DEPENDENCY_IDS) {
            VaskelLogger::LogError("\"" + entry.Name + "\" names more than " +
                                       std::to_string(MAX_DEPENDENCY_IDS) + " prerequisites; the rest are left out",
                                   this);
            // Leaves before push_back, so the group that crosses the limit is not added at all.
            // With groups of 200 and 100 ids, the second crosses at its 57th id and only the first
            // is kept.
            break;
        }
        groups.push_back(std::make_unique<UnlockableGroup>(std::move(members)));
    }
    return std::make_unique<UnlockableGroupCollection>(std::move(groups));
}

UnlockableLiveObject* UnlockableManager::Find(std::string_view id) const {
    auto it = _liveObjects.find(std::string(id));
    return it == _liveObjects.end() ? nullptr : it->second.get();
}

UnlockableLiveObject* UnlockableManager::GetLiveObject(std::string_view id) {
    UnlockableManager* manager = Live();
    if (!manager) return nullptr;
    UnlockableLiveObject* live = manager->Find(id);
    if (!live) LogNotFound(id);
    return live;
}

void UnlockableManager::UnlockObject(std::string_view id) {
    UnlockableLiveObject* live = GetLiveObject(id);
    if (!live) return;
    // Raises the per-object event if the object was locked. The instance is looked up again
    // afterwards, and the global event is skipped when none is left.
    live->Unlock();
    // Raised again for an id already open: listeners count every purchase.
    if (UnlockableManager* manager = Instance())
        manager->_objectUnlocked.Raise(ObjectUnlockEventArgs{live->Guid, live->Name, live->EventGroupId});
}

bool UnlockableManager::IsObjectUnlocked(std::string_view id) {
    const UnlockableLiveObject* live = GetLiveObject(id);
    return live && live->IsUnlocked();
}

engine::EventToken UnlockableManager::SubscribeToUnlockEvent(std::string_view id, std::function<void()> action) {
    UnlockableLiveObject* live = GetLiveObject(id);
    return live ? live->Unlocked().Subscribe(std::move(action)) : engine::EventToken{};
}

// Uses Find rather than GetLiveObject, so an id that names nothing is not logged here.
void UnlockableManager::UnsubscribeToUnlockEvent(std::string_view id, engine::EventToken token) {
    UnlockableManager* manager = Instance();
    if (!manager || !token) return;
    if (UnlockableLiveObject* live = manager->Find(id)) live->Unlocked().Unsubscribe(token);
}

engine::EventToken UnlockableManager::SubscribeToUnlockEvent(std::function<void(const ObjectUnlockEventArgs&)> action) {
    UnlockableManager* manager = Live();
    return manager ? manager->_objectUnlocked.Subscribe(std::move(action)) : engine::EventToken{};
}

void UnlockableManager::UnsubscribeToUnlockEvent(engine::EventToken token) {
    if (UnlockableManager* manager = Instance()) manager->_objectUnlocked.Unsubscribe(token);
}

// Builds a fresh map from the live objects. UnlockObject does not touch _saveData, so SaveData()
// shows the state as of the last load or save, not later unlocks.
void UnlockableManager::SaveToDatabase() {
    OrderedMap<UnlockableObjectSaveData> data;
    for (const UnlockableLiveObject* live : _ordered) data.Set(live->Guid, {live->IsUnlocked()});
    _saveData = std::move(data);
    SaveManager::Upload(_saveSystemKey, _saveData);  // marks the save manager dirty
}

// A friend of the manager, which lets the registry description reach the private database field.
struct UnlockableManagerFields {
    static void Describe(engine::ClassBuilder<UnlockableManager>& c) {
        c.Field("_unlockableDatabase", &UnlockableManager::_unlockableDatabase);
    }
};

namespace {
// The comma expression registers the class during static initialization; the constant exists only
// to run it.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UnlockableManager, engine::Component>("UnlockableManager", &UnlockableManagerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
