#pragma once
// A world with a tween system installed, and a few helpers for tween tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestWorld.h"

namespace tween_tests {

class TweenTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    std::vector<std::string> events;

    // Frames of exactly representable length so positions land on whole steps.
    void Step(int frames = 1, float step = 0.125f) { Frames(frames, step); }
    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    engine::SceneObject& Object(const std::string& name = "cup") { return world.CreateObject(name); }
};

}  // namespace tween_tests
