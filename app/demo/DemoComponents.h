#pragma once
// The demo scene's classes: a settings asset, a spawner that pours glasses from a template and
// clears them after a while, a spinning sign, and the glass itself.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/serialize/TemplateRef.h"

namespace demo {

class DemoSettingsSO : public engine::Asset {
public:
    std::string _greeting = "Welcome to the bar";
    float _pourInterval = 1.0f;
    float _glassLifetime = 3.0f;
    int _maxGlasses = 4;
};

class DemoGlass : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

class DemoSpawner : public engine::Component {
public:
    engine::Handle<DemoSettingsSO> _settings;
    engine::TemplateRef _glassTemplate;
    engine::TransformRef _pourPoint;

    void OnStart() override;

private:
    engine::Routine PourLoop();
};

class DemoSpinner : public engine::Component {
public:
    float _degreesPerSecond = 90.0f;
    void OnUpdate() override;
};

}  // namespace demo
