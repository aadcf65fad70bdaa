#pragma once
// Components of objects that pools hand out and take back. The pool makes the instance from
// its template, tells it its pool and calls Create (keyed: Create(key)) once; Spawn activates
// it when taken, Despawn deactivates it when released, Destroy runs before the pool destroys
// it for good. ReturnToPool gives the instance back to its pool; every release first kills the
// tweens on the instance and its children (KillTweens), so a free instance never moves.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/pools/IObjectPool.h"
#include "game/framework/stacks/ITransformHolder.h"
#include "game/framework/stacks/ObjectAnimationHandler.h"

namespace barkeep {

class PooledObject : public engine::Component, public virtual ITransformHolder {
public:
    engine::Transform& Transform() override { return GetTransform(); }

    virtual void Create() {}
    virtual void Spawn();
    virtual void Despawn();
    virtual void Destroy() {}
    virtual void SetPool(std::weak_ptr<IObjectPool> pool) { _pool = std::move(pool); }
    // Without a live pool the instance cannot go back: the error is logged and the object
    // destroyed, since nothing would ever take it again.
    virtual void ReturnToPool();

    bool HasPool() const { return !_pool.expired(); }

    // Kills, without completing, every tween of the current tween system that targets this
    // object, its children or their components. Pools call it on every release.
    void KillTweens();

private:
    std::weak_ptr<IObjectPool> _pool;
};

// A pooled object whose look depends on a data-asset key (for example a resource kind).
template <class TKey>
class KeyedPooledObject : public PooledObject {
public:
    virtual void InitializeWithKey(TKey* key) = 0;
    virtual void Create(TKey* key) {
        InitializeWithKey(key);
        PooledObject::Create();
    }
    using PooledObject::Create;
};

// Pooled objects whose travels are run by their own animation handler.
class AnimatedPooledObject : public PooledObject, public virtual IAnimatedObject {
public:
    AnimatedPooledObject() : _animationHandler(std::make_unique<ObjectAnimationHandler>(*this)) {}
    engine::Transform& Transform() override { return GetTransform(); }
    ObjectAnimationHandler& AnimationHandler() override { return *_animationHandler; }

private:
    std::unique_ptr<ObjectAnimationHandler> _animationHandler;
};

template <class TKey>
class AnimatedKeyedPooledObject : public KeyedPooledObject<TKey>, public virtual IAnimatedObject {
public:
    AnimatedKeyedPooledObject() : _animationHandler(std::make_unique<ObjectAnimationHandler>(*this)) {}
    engine::Transform& Transform() override { return this->GetTransform(); }
    ObjectAnimationHandler& AnimationHandler() override { return *_animationHandler; }

private:
    std::unique_ptr<ObjectAnimationHandler> _animationHandler;
};

}  // namespace barkeep
