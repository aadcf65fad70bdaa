/*
 * Runs the demo scene's behaviour and registers its classes and their fields by name. The spawner
 * starts one endless routine that waits, checks how many glasses stand under the pour point and
 * adds another if there is room. Glasses and the spinner record what they do in the shared Stats
 * object, which other demo code reads.
 */
#include "DemoComponents.h"

#include "DemoStats.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Instantiate.h"

namespace demo {

// The function-local static is built on first use, so every caller gets the same object whatever
// the start-up order.
DemoStats& Stats() {
    static DemoStats stats;
    return stats;
}

void DemoGlass::OnCreate() { ++Stats().spawned; }
void DemoGlass::OnDestroy() { ++Stats().cleared; }

void DemoSpawner::OnStart() {
    // PourLoop reads the settings before its first wait, so it is started only when they are
    // there.
    if (!_settings) {
        engine::Log::Error("the spawner has no settings asset", this);
        return;
    }
    engine::Log::Message(_settings->_greeting, this);
    StartRoutine(PourLoop());
}

engine::Routine DemoSpawner::PourLoop() {
    // The interval is read once here; changing _pourInterval later does not alter a running loop.
    engine::WaitSeconds wait{_settings->_pourInterval};
    while (true) {
        co_await wait;
        // Each continue leads back to the wait, so a skipped turn costs one interval rather than
        // spinning.
        if (!_settings || !_glassTemplate) continue;
        // Count the glasses still on the bar: every copy is a child of the pour point's object.
        engine::Transform* parent = _pourPoint.Get();
        size_t onBar = parent ? parent->ChildCount() : 0;
        if (static_cast<int>(onBar) >= _settings->_maxGlasses) continue;
        engine::Placement at;
        // Each glass already there shifts the next by 0.3 along x: with two on the bar, the third
        // goes 0.6 from the pour point.
        if (parent) at.position = parent->Position() + glm::vec3(0.3f * static_cast<float>(onBar), 0, 0);
        engine::SceneObject* glass = engine::Instantiate(_glassTemplate, parent, at);
        if (!glass) continue;
        GetWorld().Destroy(*glass, _settings->_glassLifetime);
    }
}

void DemoSpinner::OnUpdate() {
    float degrees = _degreesPerSecond * engine::Time::DeltaTime();
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
    // second over 1/60 s is 1.5 degrees.
    GetTransform().Rotate({0, degrees, 0});
    Stats().spinnerDegrees += degrees;
}

}  // namespace demo

using demo::DemoGlass;
using demo::DemoSettingsSO;
using demo::DemoSpawner;
using demo::DemoSpinner;

BARKEEP_REGISTER_CLASS(DemoSettingsSO, engine::Asset) {
    c.Field("_greeting", &DemoSettingsSO::_greeting);
    c.Field("_pourInterval", &DemoSettingsSO::_pourInterval, 1.0f);
    c.Field("_glassLifetime", &DemoSettingsSO::_glassLifetime, 3.0f);
    c.Field("_maxGlasses", &DemoSettingsSO::_maxGlasses, 4);
}

BARKEEP_REGISTER_CLASS(DemoGlass, engine::Component) {}

BARKEEP_REGISTER_CLASS(DemoSpawner, engine::Component) {
    c.Field("_settings", &DemoSpawner::_settings);
    c.Field("_glassTemplate", &DemoSpawner::_glassTemplate);
    c.Field("_pourPoint", &DemoSpawner::_pourPoint);
}

BARKEEP_REGISTER_CLASS(DemoSpinner, engine::Component) {
    c.Field("_degreesPerSecond", &DemoSpinner::_degreesPerSecond, 90.0f);
}
