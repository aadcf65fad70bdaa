#pragma once
// Calls every ILoadable component of the loaded scenes once, when created: inactive objects and
// disabled components included, sorted by LoadOrder with a stable sort (ties keep the world's
// listing order). A Load() that throws ends the pass: the loadables after it are not loaded (the
// world logs the exception with this component's object).

#include "engine/core/Component.h"
#include "game/framework/boot/ExecutionOrder.h"

namespace barkeep {

class SceneObjectsLoader : public engine::Component {
public:
    int ExecutionOrder() const override { return barkeep::ExecutionOrder::SceneObjectsLoader; }
    void OnCreate() override;
};

}  // namespace barkeep
