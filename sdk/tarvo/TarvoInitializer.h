#pragma once
// The boot scene's start of the publisher SDK (creation order -1, before the adapters below it):
// it empties the facade's slots, stores the configuration asset, makes the facade; the adapters
// (its children) then register. On its first frame it moves them under the facade, so they
// survive scene loads with it, and starts the SDK; when start-up has ended it loads the first
// game scene (build index 1) in place of the boot scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "sdk/tarvo/TarvoConfigObject.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

class Tarvo;

class TarvoInitializer : public engine::Component {
public:
    static constexpr int FIRST_GAME_SCENE_INDEX = 1;
    int ExecutionOrder() const override { return -1; }
    void OnCreate() override;
    void OnStart() override;

    engine::Handle<TarvoConfigObject> tarvoConfigObject;

private:
    friend struct TarvoInitializerFields;
    void OnSdkInitializationEnd();
    engine::Handle<Tarvo> _instance;
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
