#pragma once
// Anything that stands for a transform: pooled objects, stacks, animated holders.

#include "engine/core/Transform.h"

namespace barkeep {

class ObjectAnimationHandler;

class ITransformHolder {
public:
    virtual ~ITransformHolder() = default;
    virtual engine::Transform& Transform() = 0;
};

// An object whose travels are run (and cancelled) by its own animation handler.
class IAnimatedObject : public virtual ITransformHolder {
public:
    virtual ObjectAnimationHandler& AnimationHandler() = 0;
};

}  // namespace barkeep
