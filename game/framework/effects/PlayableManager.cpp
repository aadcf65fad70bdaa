/*
 * Keeps one object pool per key of the playable database and plays effects from them by key.
 * OnCreate() builds the pools on the registered instance, and each pool gets callbacks that
 * create, spawn, despawn and destroy its objects. Two maps share the same keys: _objectPools holds
 * the pools themselves, _publicObjectPools the wrappers handed to callers. The static calls go
 * through Instance() and then a wrapper, so they find nothing until the pools are built.
 */
#include "game/framework/effects/PlayableManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

namespace {
// Negative sizes become 0; a plain cast of -1 would wrap to the largest size_t.
size_t Size(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }
}  // namespace

PlayablePooledObject* PlayableManager::PlayableObjectPool::GetObject() {
    // The wrapper holds its pool weakly, so a caller that keeps the wrapper after the pool is gone
    // gets null here and does not prolong the pool's life.
    std::shared_ptr<EnginePool> pool = _objectPool.lock();
    if (!pool) return nullptr;
    return pool->Get();
}

void PlayableManager::PlayableObjectPool::PlayAtPosition(const glm::vec3& position) {
    if (PlayablePooledObject* instance = GetObject()) {
        // Placed before Play(), so that the effect starts at the new position and not where the
        // reused instance was last.
        instance->SetWorldPosition(position);
        instance->Play();
    }
}

void PlayableManager::PlayableObjectPool::ReportWrongType(PlayablePooledObject& instance) {
    engine::Log::Error("PlayableManager: the playable " + instance.GetObject().Name() + " is a " +
                           engine::FullName(instance) + ", not the type asked for",
                       &instance);
    // The instance is already out of the pool, so it is handed back; otherwise later calls could
    // not reuse it.
    instance.ReturnToPool();
}

void PlayableManager::OnCreate() {
    Singleton<PlayableManager>::OnCreate();
    if (!IsRegisteredInstance()) return;  // a duplicate going away builds nothing
    BuildPools();
}

void PlayableManager::OnDestroy() {
    // Cleared explicitly, since dropping the map entry alone would not empty a pool that something
    // else still shares.
    for (auto& [key, pool] : _objectPools) pool->Clear();
    _objectPools.clear();
    _publicObjectPools.clear();
}

// The first record with the key wins. A key without a record gives null, and its copies are then
// instantiated without a parent.
engine::Transform* PlayableManager::DefaultParentOf(const std::string& key) const {
    for (const PlayableIdToDefaultParent& record : _defaultParentList)
        if (record.PlayableId == key) return record.DefaultParent.Get();
    return nullptr;
}

void PlayableManager::BuildPools() {
    _objectPools.clear();
    _publicObjectPools.clear();
    const PlayablePooledObjectDatabase* database = _objectPoolDatabase.Get();
    if (!database) {
        VaskelLogger::LogError("PlayableManager: no playable database is set; no effect can play", this);
        return;
    }
    for (const PlayablePooledObjectEntry& entry : database->Entries()) {
        if (_objectPools.count(entry.Key)) {
            VaskelLogger::LogError("PlayableManager: the key " + entry.Key +
                                       " is in the database more than once; the later entry is skipped",
                                   this);
            continue;
        }
        const engine::TransformRef parent(DefaultParentOf(entry.Key));
        EnginePool::Actions actions;
        // Key, template and parent are captured by value, because the callback can run after the
        // loop's locals are gone.
        actions.create = [this, key = entry.Key, templ = entry.Value, parent] {
            return CreateInstance(key, templ, parent);
        };
        actions.onGet = [](PlayablePooledObject& o) { o.Spawn(); };
        actions.onRelease = [](PlayablePooledObject& o) { o.Despawn(); };
        actions.onDestroy = [](PlayablePooledObject& o) {
            // The playable's own Destroy() comes first, while its scene object still exists.
            o.Destroy();
            o.GetWorld().Destroy(o.GetObject());
        };
        auto pool = std::make_shared<EnginePool>(std::move(actions), Size(entry.StartSize), Size(entry.MaxSize));
        // The wrapper must be made before the next line, which moves `pool` away and leaves it
        // null.
        _publicObjectPools[entry.Key] = std::make_shared<PlayableObjectPool>(pool);
        _objectPools[entry.Key] = std::move(pool);
    }
}

PlayablePooledObject* PlayableManager::CreateInstance(const std::string& key, const engine::TemplateRef& templ,
                                              const engine::TransformRef& parent) {
    // The copy is given its pool below, so the key must already be in _objectPools; otherwise
    // nothing is instantiated.
    auto found = _objectPools.find(key);
    if (found == _objectPools.end()) return nullptr;
    if (!templ) {
        VaskelLogger::LogError("PlayableManager: the entry " + key + " has no template", this);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(templ, parent.Get());
    if (!copy) return nullptr;
    auto* playable = copy->GetComponent<PlayablePooledObject>();
    if (!playable) {
        VaskelLogger::LogError("PlayableManager: the template " + templ.Path() + " of " + key +
                                   " has no playable on its root; the copy is destroyed",
                               this);
        // Without a playable there is nothing to return to the pool, and the copy would stay
        // behind in the world.
        GetWorld().Destroy(*copy);
        return nullptr;
    }
    // Set before Create(), so that the playable already knows its pool when its own setup runs.
    playable->SetPool(found->second);
    playable->Create();
    return playable;
}

void PlayableManager::PlayAtPosition(const std::string& key, const glm::vec3& position) {
    PlayableManager* manager = Instance();
    if (!manager) {
        VaskelLogger::LogWarning("PlayableManager has not yet been initialized");
        return;
    }
    auto found = manager->_publicObjectPools.find(key);
    if (found == manager->_publicObjectPools.end()) {
        VaskelLogger::LogWarning("Playable object not found with key: " + key, manager);
        return;
    }
    found->second->PlayAtPosition(position);
}

// Null both without a manager and for an unknown key; unlike PlayAtPosition(), it logs neither.
std::shared_ptr<PlayableObjectPool> PlayableManager::GetPool(const std::string& key) {
    PlayableManager* manager = Instance();
    if (!manager) return nullptr;
    auto found = manager->_publicObjectPools.find(key);
    return found == manager->_publicObjectPools.end() ? nullptr : found->second;
}

// Takes an instance out without placing or playing it; both are left to the caller, who must also
// expect null.
PlayablePooledObject* PlayableManager::GetPlayable(const std::string& key) {
    std::shared_ptr<PlayableObjectPool> pool = GetPool(key);
    return pool ? pool->GetObject() : nullptr;
}

struct PlayableManagerFields {
    static void Parent(engine::ClassBuilder<PlayableIdToDefaultParent>& c) {
        c.Field("PlayableId", &PlayableIdToDefaultParent::PlayableId);
        c.Field("DefaultParent", &PlayableIdToDefaultParent::DefaultParent);
    }
    static void Manager(engine::ClassBuilder<PlayableManager>& c) {
        c.Field("_objectPoolDatabase", &PlayableManager::_objectPoolDatabase);
        c.Field("_defaultParentList", &PlayableManager::_defaultParentList);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<PlayableIdToDefaultParent>("PlayableIdToDefaultParent", &PlayableManagerFields::Parent);
    engine::Register<PlayableManager, engine::Component>("PlayableManager", &PlayableManagerFields::Manager);
    return true;
}();
}  // namespace

}  // namespace barkeep
