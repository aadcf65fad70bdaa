#pragma once
// Controllers built in code, receiver components with registered methods, and a world with an
// animator object to play them on.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

namespace animtest {

// Every receiver call, as "<object>:<class>.<method>[(<arg>)]", in call order.
std::vector<std::string>& Calls();

// An asset type animation events pass as their object argument.
class TriggerId : public engine::Asset {};

// The game's step and fight receivers.
class StepReceiver : public engine::Component {
public:
    void LeftStep();
    void RightStep();
    void Hit(int strength);
    void Say(std::string text);
    void TriggerEvent(TriggerId* id);
    void Explode();         // throws
    void StopAnimating();   // disables this object's animator
};

// A second receiver class sharing some method names.
class OtherReceiver : public engine::Component {
public:
    void LeftStep();
    void Explode();  // records, does not throw
    void Hit(float strength);  // same name, other argument type
};

engine::AnimationEvent Event(float time, std::string method);
engine::AnimatorCondition Cond(std::string parameter, engine::AnimatorConditionMode mode, float threshold = 0.0f);
engine::AnimatorTransition To(std::string state, std::vector<engine::AnimatorCondition> conditions);
engine::AnimatorTransition AtExit(std::string state, float exitTime,
                                  std::vector<engine::AnimatorCondition> conditions = {});
engine::AnimatorState State(std::string name, float duration, bool loop, std::vector<engine::AnimationEvent> events = {},
                            std::vector<engine::AnimatorTransition> transitions = {});

class AnimTest : public testing_support::WorldTest {
protected:
    AnimTest() { Calls().clear(); }

    std::unique_ptr<engine::AnimatorController> controller = std::make_unique<engine::AnimatorController>();

    void Param(std::string name, engine::AnimatorParameterType type, float value = 0.0f) {
        controller->parameters.push_back({std::move(name), type, value});
    }
    engine::AnimatorLayer& Layer(std::string name, float weight = 0.0f) {
        controller->layers.push_back({});
        controller->layers.back().name = std::move(name);
        controller->layers.back().defaultWeight = weight;
        return controller->layers.back();
    }
    // An object "name" with a StepReceiver and an Animator playing `controller`.
    engine::Animator& Spawn(const std::string& name = "Customer", engine::Transform* parent = nullptr) {
        engine::SceneObject& o = world.CreateObject(name, parent);
        o.AddComponent<StepReceiver>();
        engine::Animator& animator = o.AddComponent<engine::Animator>();
        animator.SetController(controller.get());
        return animator;
    }
    size_t Warnings(const std::string& fragment) {
        size_t n = 0;
        for (const engine::LogRecord& r : log.Sink().Records())
            if (r.level == engine::LogLevel::Warning && r.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace animtest
