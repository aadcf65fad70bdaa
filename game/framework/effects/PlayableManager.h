#pragma once
// Pooled effects by key. At creation (after the singleton registration; execution order -210,
// before ordinary components) the manager builds one pool per entry of its database: new
// instances are copies of the entry's template, made under the key's default parent when
// _defaultParentList names one, else at the scene root. Gameplay plays an effect by key without
// holding its template:
//
//   PlayableManager::PlayAtPosition("GlassLanded", glass.Position());
//   if (auto* pickup = PlayableManager::GetPlayable<PlayablePooledResourcePickup>(id)) ...
//
// A key without a pool: PlayAtPosition logs "Playable object not found with key: <key>";
// GetPool and GetPlayable return null and the caller skips the effect. Keys are unique: a later
// entry repeating a key is logged and skipped. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "game/framework/effects/PlayablePooledObject.h"
#include "game/framework/effects/PlayablePooledObjectDatabase.h"
#include "game/framework/pools/ObjectPool.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

struct PlayableIdToDefaultParent {
    std::string PlayableId;
    engine::TransformRef DefaultParent;
};

struct PlayableManagerFields;

class PlayableManager : public Singleton<PlayableManager> {
public:
    using EnginePool = ObjectPool<PlayablePooledObject>;

    // A key's pool as handed to callers. It stays usable while the manager exists; after that it
    // hands out nothing.
    class PlayableObjectPool {
    public:
        explicit PlayableObjectPool(std::weak_ptr<EnginePool> pool) : _objectPool(std::move(pool)) {}

        // A spawned instance, or null when none can be made.
        PlayablePooledObject* GetObject();
        // The same as T; null (and the instance back in its pool) when it is not a T.
        template <class T>
        T* GetObject() {
            PlayablePooledObject* instance = GetObject();
            if (!instance) return nullptr;
            if (T* typed = dynamic_cast<T*>(instance)) return typed;
            ReportWrongType(*instance);
            return nullptr;
        }
        // Takes an instance, calls beforePlay(instance), then plays it.
        template <class F>
        void Play(F&& beforePlay) {
            if (PlayablePooledObject* instance = GetObject()) {
                beforePlay(*instance);
                instance->Play();
            }
        }
        // Takes an instance, moves it to the world position, plays it.
        void PlayAtPosition(const glm::vec3& position);

        // The engine pool behind it (null once the manager is gone).
        EnginePool* Pool() const { return _objectPool.lock().get(); }

    private:
        static void ReportWrongType(PlayablePooledObject& instance);
        std::weak_ptr<EnginePool> _objectPool;
    };

    int ExecutionOrder() const override { return -210; }
    void OnCreate() override;
    void OnDestroy() override;

    // Plays the key's effect at a world position; see the top of this file for failures.
    static void PlayAtPosition(const std::string& key, const glm::vec3& position);
    // The key's pool, or null when there is none (or no manager).
    static std::shared_ptr<PlayableObjectPool> GetPool(const std::string& key);
    // A spawned instance of the key for the caller to place and play, or null without a pool.
    static PlayablePooledObject* GetPlayable(const std::string& key);
    // The same as T; an instance that is not a T is an invalid-cast error (logged, null).
    template <class T>
    static T* GetPlayable(const std::string& key) {
        std::shared_ptr<PlayableObjectPool> pool = GetPool(key);
        return pool ? pool->GetObject<T>() : nullptr;
    }

    // For managers set up in code (tests, tools), before creation; content sets these.
    void SetDatabase(PlayablePooledObjectDatabase* database) { _objectPoolDatabase = database; }
    void SetDefaultParents(std::vector<PlayableIdToDefaultParent> parents) { _defaultParentList = std::move(parents); }

private:
    friend struct PlayableManagerFields;

    void BuildPools();
    engine::Transform* DefaultParentOf(const std::string& key) const;
    PlayablePooledObject* CreateInstance(const std::string& key, const engine::TemplateRef& templ,
                                 const engine::TransformRef& parent);

    engine::Handle<PlayablePooledObjectDatabase> _objectPoolDatabase;
    std::vector<PlayableIdToDefaultParent> _defaultParentList;
    std::unordered_map<std::string, std::shared_ptr<EnginePool>> _objectPools;
    std::unordered_map<std::string, std::shared_ptr<PlayableObjectPool>> _publicObjectPools;
};

using PlayableObjectPool = PlayableManager::PlayableObjectPool;

}  // namespace barkeep
