#pragma once
// One pool of instances of T (a PooledObject). Taking reuses the most recently released free
// instance, else asks the creator for a new one, then runs the get action. Releasing kills the
// instance's tweens, runs the release action and keeps the instance while fewer than the
// maximum are free; beyond that the destroy action runs. Free instances destroyed behind the
// pool's back are dropped, never handed out; releasing an instance that is already free is
// reported and ignored.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/framework/pools/IObjectPool.h"
#include "game/framework/pools/PooledObject.h"

namespace barkeep {

template <class T>
class ObjectPool final : public IObjectPool {
public:
    struct Actions {
        std::function<T*()> create;
        std::function<void(T&)> onGet;
        std::function<void(T&)> onRelease;
        std::function<void(T&)> onDestroy;
    };

    ObjectPool(Actions actions, size_t startSize, size_t maxSize)
        : _actions(std::move(actions)), _maxSize(maxSize) {
        _free.reserve(startSize);
    }

    // An instance, or nullptr when the creator could not make one.
    T* Get() {
        T* instance = nullptr;
        while (!instance && !_free.empty()) {
            instance = Usable(_free.back());
            _free.pop_back();
        }
        if (!instance) {
            instance = _actions.create ? _actions.create() : nullptr;
            if (!instance) return nullptr;
            ++_countAll;
        }
        if (_actions.onGet) _actions.onGet(*instance);
        return instance;
    }

    void Release(PooledObject& instance) override {
        T* typed = dynamic_cast<T*>(&instance);
        if (!typed) {
            engine::Log::Error("ObjectPool: released an object of another pool's type", &instance);
            return;
        }
        Release(*typed);
    }

    void Release(T& instance) {
        engine::Handle<T> handle(instance);
        for (const auto& free : _free) {
            if (free == handle) {
                engine::Log::Error("ObjectPool: an instance was released twice; the second release is ignored",
                                   &instance);
                return;
            }
        }
        // Before the release action: a free instance must not go on moving (see KillTweens).
        instance.KillTweens();
        if (_actions.onRelease) _actions.onRelease(instance);
        DropDestroyed();
        if (_free.size() < _maxSize) {
            _free.push_back(handle);
        } else if (_actions.onDestroy) {
            _actions.onDestroy(instance);
        }
    }

    // Free instances still alive.
    size_t CountInactive() const {
        size_t n = 0;
        for (const auto& free : _free) n += Usable(free) ? 1 : 0;
        return n;
    }
    // Instances this pool has created.
    size_t CountAll() const { return _countAll; }
    size_t MaxSize() const { return _maxSize; }

    // Runs the destroy action on every free instance and forgets them.
    void Clear() {
        std::vector<engine::Handle<T>> free = std::move(_free);
        _free.clear();
        for (const auto& handle : free)
            if (T* instance = handle.Get(); instance && _actions.onDestroy) _actions.onDestroy(*instance);
    }

private:
    void DropDestroyed() {
        std::erase_if(_free, [](const engine::Handle<T>& h) { return !Usable(h); });
    }
    // Alive and not waiting for its destruction at the end of the frame.
    static T* Usable(const engine::Handle<T>& h) {
        T* instance = h.Get();
        return instance && !instance->GetObject().IsDestroyPending() ? instance : nullptr;
    }

    Actions _actions;
    std::vector<engine::Handle<T>> _free;
    size_t _maxSize;
    size_t _countAll = 0;
};

}  // namespace barkeep
