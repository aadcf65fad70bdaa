#pragma once
// The live state of a level's unlockables (scene singleton, execution order -285: before the
// scene objects loader, so every loadable reads a settled state).
//
// When created it reads the map id -> UnlockableObjectSaveData under "unlockableData" from the
// default save database (absent: empty; a record it cannot read is logged as an error and takes
// its entry's default; the save layer keeps a copy of the stored text), creates one live object per
// database entry in array order (unlocked = saved OR UnlockedByDefault: a save can add an unlock
// but never remove a default one), then resolves the prerequisites in the same order, so opening
// cascades through the graph already during loading. On every upload of the save manager it
// writes the state of every live object (ids no longer in the database drop out).
//
// The static operations go to the scene's one instance. An id that names no unlockable is logged
// ("Unlockable with guid:[<id>] was not found!") and the call does nothing (queries answer false).
// UnlockObject raises the per-object event only when the object was locked, and the global event
// every time; an unlock through prerequisites raises only the per-object event.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/ExecutionOrder.h"
#include "game/framework/save/Payload.h"
#include "game/framework/singleton/Singleton.h"
#include "game/framework/unlockables/ObjectUnlockEventArgs.h"
#include "game/framework/unlockables/UnlockableDatabase.h"
#include "game/framework/unlockables/UnlockableLiveObject.h"
#include "game/framework/utilities/OrderedMap.h"

namespace barkeep {

// Persisted per unlockable: {"Unlocked": true}.
struct UnlockableObjectSaveData {
    bool Unlocked = false;
};
BARKEEP_PAYLOAD_FIELDS(UnlockableObjectSaveData, Unlocked)

class UnlockableManager : public Singleton<UnlockableManager> {
public:
    static constexpr std::string_view _saveSystemKey = "unlockableData";
    // Content limits: entries beyond them are logged and left out.
    static constexpr size_t MAX_UNLOCKABLES = 4096;
    static constexpr size_t MAX_DEPENDENCY_IDS = 256;  // per entry, over all its groups

    UnlockableManager();
    ~UnlockableManager() override;

    int ExecutionOrder() const override { return barkeep::ExecutionOrder::UnlockableDatabase; }
    void OnCreate() override;
    void OnDestroy() override;

    static void UnlockObject(std::string_view id);
    static bool IsObjectUnlocked(std::string_view id);
    // The per-object Unlocked event of an id (an empty token when the id names nothing).
    static engine::EventToken SubscribeToUnlockEvent(std::string_view id, std::function<void()> action);
    template <class C>
    static engine::EventToken SubscribeToUnlockEvent(std::string_view id, C* object, void (C::*member)()) {
        UnlockableLiveObject* live = GetLiveObject(id);
        return live ? live->Unlocked().Subscribe(object, member) : engine::EventToken{};
    }
    // Quiet when the manager is already gone (scene teardown).
    static void UnsubscribeToUnlockEvent(std::string_view id, engine::EventToken token);
    // The global event raised by UnlockObject.
    static engine::EventToken SubscribeToUnlockEvent(std::function<void(const ObjectUnlockEventArgs&)> action);
    static void UnsubscribeToUnlockEvent(engine::EventToken token);
    // The live object of an id, or nullptr (logged).
    static UnlockableLiveObject* GetLiveObject(std::string_view id);

    // Writes every live object's state under "unlockableData" (marks the save manager dirty).
    void SaveToDatabase();

    void SetUnlockableDatabase(engine::Handle<UnlockableDatabase> database) { _unlockableDatabase = database; }
    const OrderedMap<UnlockableObjectSaveData>& SaveData() const { return _saveData; }

private:
    friend struct UnlockableManagerFields;
    void Load();
    using Created = std::vector<std::pair<const UnlockableDataObject*, UnlockableLiveObject*>>;
    Created CreateLiveObjects();
    void ResolveDependencies(const Created& created);
    std::unique_ptr<UnlockableGroupCollection> BuildDependencies(const UnlockableDataObject& entry);
    UnlockableLiveObject* Find(std::string_view id) const;
    void Clear();

    engine::Handle<UnlockableDatabase> _unlockableDatabase;
    std::unordered_map<std::string, std::unique_ptr<UnlockableLiveObject>> _liveObjects;
    // The live objects in database order.
    std::vector<UnlockableLiveObject*> _ordered;
    OrderedMap<UnlockableObjectSaveData> _saveData;
    engine::Event<const ObjectUnlockEventArgs&> _objectUnlocked;
    engine::EventToken _uploadToken;
};

}  // namespace barkeep
