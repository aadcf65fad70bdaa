#pragma once
// How fast a carrier moves relative to its base speed: 0 standing, up to 1 at full speed.
// Character movement provides the concrete sources; leaning stacks read them.

#include "engine/core/Component.h"

namespace barkeep {

class MoveIntensitySource : public engine::Component {
public:
    virtual float MoveIntensity() const = 0;
};

}  // namespace barkeep
