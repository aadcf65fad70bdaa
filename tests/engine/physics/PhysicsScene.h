#pragma once
// Scene helpers for physics tests: colliders on fresh objects, a listener that records what it
// hears, and stepping exactly one physics step per frame.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/physics/TriggerListener.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

// Records "enter Other" / "exit Other" and keeps a running count of what is inside.
struct TriggerLog : engine::Component, engine::ITriggerListener {
    std::vector<std::string> events;
    int inside = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back("enter " + other.GetObject().Name());
        ++inside;
    }
    void OnTriggerExit(engine::Collider& other) override {
        events.push_back("exit " + other.GetObject().Name());
        --inside;
    }
};

class PhysicsTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Of(world); }
    void Steps(int n) { Frames(n, kStep); }

    engine::SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return o;
    }
    engine::SceneObject& Sphere(const std::string& name, glm::vec3 position, float radius, bool trigger) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return o;
    }
    static TriggerLog& Listen(engine::SceneObject& o) { return o.AddComponent<TriggerLog>(); }
    static void MoveTo(engine::SceneObject& o, glm::vec3 p) { o.GetTransform().SetPosition(p); }
};

}  // namespace physics_test
