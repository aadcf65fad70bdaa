#pragma once
// Game-wide pools found through their class. Every pool is a Singleton of its concrete class
// with execution order -210, so pools exist before ordinary components are created.
//
//   GlobalObjectPool<T>            one pool of copies of _pooledObject
//   KeyedGlobalObjectPool<K, T>    one pool per key (a data asset); the instances are copies of
//                                  the same template made up by Create(key)
//
// Set-up runs at creation: the singleton registration, then OnInitialize. A keyed pool creates
// the pools of _keys at once; a key asked for later gets its pool on demand with a warning.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TemplateRef.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/pools/ObjectPool.h"
#include "game/framework/pools/PooledObject.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

// Registration access to the designer fields: each concrete pool's .cpp specializes it.
template <class TConcretePool>
struct PoolFieldAccess;

template <class TPooledObject, class TGlobalObjectPool>
class GlobalObjectPoolBase : public Singleton<TGlobalObjectPool> {
public:
    int ExecutionOrder() const override { return -210; }

    void OnCreate() override {
        Singleton<TGlobalObjectPool>::OnCreate();
        if (!this->IsRegisteredInstance()) return;  // a duplicate going away makes no pools
        OnInitialize();
    }

    const engine::TemplateRef& PooledObjectTemplate() const { return _pooledObject; }
    // For pools set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::TemplateRef pooledObject, int startSize, int maxSize) {
        _pooledObject = std::move(pooledObject);
        _startSize = startSize;
        _maxSize = maxSize;
    }

protected:
    virtual void OnInitialize() = 0;
    virtual void GetAction(TPooledObject& instance) { instance.Spawn(); }
    virtual void ReleaseAction(TPooledObject& instance) { instance.Despawn(); }
    virtual void DestroyAction(TPooledObject& instance) {
        instance.Destroy();
        this->GetWorld().Destroy(instance.GetObject());
    }

    // A copy of the template, or nullptr (logged) when it cannot be made.
    TPooledObject* InstantiateTemplate() {
        if (!_pooledObject) {
            engine::Log::Error("object pool: no template of the pooled object is set", this);
            return nullptr;
        }
        engine::SceneObject* copy = engine::Instantiate(_pooledObject);
        if (!copy) return nullptr;
        auto* pooled = copy->GetComponent<TPooledObject>();
        if (!pooled) {
            engine::Log::Error("object pool: the template " + _pooledObject.Path() +
                                   " has no component of the pooled type; the copy is destroyed",
                               this);
            this->GetWorld().Destroy(*copy);
        }
        return pooled;
    }

    std::shared_ptr<ObjectPool<TPooledObject>> MakePool(std::function<TPooledObject*()> creator) {
        typename ObjectPool<TPooledObject>::Actions actions;
        actions.create = std::move(creator);
        actions.onGet = [this](TPooledObject& o) { GetAction(o); };
        actions.onRelease = [this](TPooledObject& o) { ReleaseAction(o); };
        actions.onDestroy = [this](TPooledObject& o) { DestroyAction(o); };
        return std::make_shared<ObjectPool<TPooledObject>>(std::move(actions), Size(_startSize), Size(_maxSize));
    }

    template <class>
    friend struct PoolFieldAccess;
    engine::TemplateRef _pooledObject;
    int _startSize = 20;
    int _maxSize = 1000;

private:
    static size_t Size(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }
};

template <class TPooledObject>
class GlobalObjectPool : public GlobalObjectPoolBase<TPooledObject, GlobalObjectPool<TPooledObject>> {
    using Base = GlobalObjectPoolBase<TPooledObject, GlobalObjectPool<TPooledObject>>;

public:
    // An instance from the registered pool of this class; nullptr (logged) when there is none.
    static TPooledObject* Get() {
        GlobalObjectPool* pool = GetPool();
        if (!pool) {
            engine::Log::Error("GlobalObjectPool: no pool of this type is registered");
            return nullptr;
        }
        return pool->_objectPool ? pool->_objectPool->Get() : nullptr;
    }
    static GlobalObjectPool* GetPool() { return Base::Instance(); }

    ObjectPool<TPooledObject>* Pool() const { return _objectPool.get(); }

    void OnDestroy() override {
        if (_objectPool) _objectPool->Clear();
    }

protected:
    void OnInitialize() override {
        _objectPool = this->MakePool([this] { return CreateAction(); });
    }
    virtual TPooledObject* CreateAction() {
        TPooledObject* instance = this->InstantiateTemplate();
        if (!instance) return nullptr;
        instance->SetPool(_objectPool);
        instance->Create();
        return instance;
    }

    std::shared_ptr<ObjectPool<TPooledObject>> _objectPool;
};

template <class TKey, class TPooledObject, class TGlobalObjectPool>
class KeyedGlobalObjectPoolBase : public GlobalObjectPoolBase<TPooledObject, TGlobalObjectPool> {
public:
    // The pool of the key, made on demand (with the warning) when the key was not configured.
    // Nullptr for a missing key.
    ObjectPool<TPooledObject>* GetPool(TKey* key) {
        if (!key) {
            engine::Log::Error("object pool: asked for the pool of a missing key", this);
            return nullptr;
        }
        auto it = _objectsPools.find(engine::Handle<TKey>(key));
        if (it != _objectsPools.end()) return it->second.get();
        VaskelLogger::LogWarning("Object pool named " + this->GetObject().Name() + " did not contain key " +
                                     key->Name() +
                                     " and caused on-demand creation which might affect performance, add keys to "
                                     "object pool in advance from inspector to improve object pool performance",
                                 this);
        return CreateObjectPool(key);
    }
    bool HasPoolFor(TKey* key) const { return key && _objectsPools.count(engine::Handle<TKey>(key)) != 0; }

    void SetKeys(std::vector<engine::Handle<TKey>> keys) { _keys = std::move(keys); }

    void OnDestroy() override {
        for (auto& [key, pool] : _objectsPools) pool->Clear();
    }

protected:
    void OnInitialize() override {
        _objectsPools.clear();
        for (const auto& key : _keys) {
            if (TKey* k = key.Get()) {
                if (!HasPoolFor(k)) CreateObjectPool(k);
            } else {
                engine::Log::Error("object pool: a configured key is missing", this);
            }
        }
    }

    ObjectPool<TPooledObject>* CreateObjectPool(TKey* key) {
        engine::Handle<TKey> handle(key);
        auto pool = this->MakePool([this, handle]() -> TPooledObject* {
            TKey* k = handle.Get();
            auto found = _objectsPools.find(handle);
            if (!k || found == _objectsPools.end()) return nullptr;
            return CreateAction(k, found->second);
        });
        ObjectPool<TPooledObject>* raw = pool.get();
        _objectsPools[handle] = std::move(pool);
        return raw;
    }

    virtual TPooledObject* CreateAction(TKey* key, const std::shared_ptr<ObjectPool<TPooledObject>>& pool) {
        TPooledObject* instance = this->InstantiateTemplate();
        if (!instance) return nullptr;
        instance->SetPool(pool);
        instance->Create(key);
        return instance;
    }

    template <class>
    friend struct PoolFieldAccess;
    std::vector<engine::Handle<TKey>> _keys;
    std::unordered_map<engine::Handle<TKey>, std::shared_ptr<ObjectPool<TPooledObject>>> _objectsPools;
};

template <class TKey, class TPooledObject>
class KeyedGlobalObjectPool
    : public KeyedGlobalObjectPoolBase<TKey, TPooledObject, KeyedGlobalObjectPool<TKey, TPooledObject>> {
    using Base = KeyedGlobalObjectPoolBase<TKey, TPooledObject, KeyedGlobalObjectPool<TKey, TPooledObject>>;

public:
    // An instance from the registered keyed pool, from the key's pool; nullptr (logged) when no
    // pool is registered or the key is missing.
    static TPooledObject* Get(TKey* key) {
        KeyedGlobalObjectPool* registered = Base::Instance();
        if (!registered) {
            engine::Log::Error("KeyedGlobalObjectPool: no pool of this type is registered");
            return nullptr;
        }
        ObjectPool<TPooledObject>* pool = registered->GetPool(key);
        return pool ? pool->Get() : nullptr;
    }
};

}  // namespace barkeep
