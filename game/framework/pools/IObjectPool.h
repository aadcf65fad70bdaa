#pragma once
// What a pooled object knows of its pool: where to go back to.

namespace barkeep {

class PooledObject;

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual void Release(PooledObject& instance) = 0;
};

}  // namespace barkeep
