#pragma once
// Scene helpers for the trigger and hook tests: zones built inactive so their settings are in
// place before creation runs, movers with colliders, one physics step per frame, and a probe
// component that designer events can call, writing to a shared journal.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "tests/support/TestWorld.h"

namespace triggers_test {

// Every probe call and test listener appends here, so tests can check the order across both.
std::vector<std::string>& Journal();

// Designer events target this (registered as "Probe").
class Probe : public engine::Component {
public:
    void Note() { Journal().push_back("note " + GetObject().Name()); }
    void Record(engine::SceneObject* object) {
        Journal().push_back("designer " + (object ? object->Name() : std::string("null")));
    }
    void Value(float value) { Journal().push_back("value " + std::to_string(value)); }
};

// Marker components for the kind filters (registered as "Visitor", kind "IGuest" and "Carrier<int>").
class IGuest {
public:
    virtual ~IGuest() = default;
};
class Visitor : public engine::Component, public IGuest {};
template <class T>
class Carrier : public engine::Component {};

// A sphere trigger whose radius comes from content (registered as "TestTriggerSphere"), for templates.
class TestTriggerSphere : public engine::SphereCollider {
public:
    float _radius = 0.5f;
    void OnCreate() override {
        SetTrigger(true);
        SetRadius(_radius);
    }
};

class TriggerSceneTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame
    static constexpr glm::vec3 kInside{0.0f, 0.5f, 0.0f};
    static constexpr glm::vec3 kOutside{10.0f, 0.5f, 0.0f};

    TriggerSceneTest() {
        Journal().clear();
        engine::PhysicsWorld::Of(world);
    }

    void Steps(int n) { Frames(n, kStep); }

    // An inactive object with a 2x1x2 trigger box; activate it once its components are set.
    engine::SceneObject& InactiveZone(const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition({0, 0.5f, 0});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize({2, 1, 2});
        box.SetTrigger(true);
        return o;
    }
    engine::SceneObject& Mover(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject& o = world.CreateObject(name, parent);
        o.GetTransform().SetPosition(kOutside);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        return o;
    }
    static void MoveTo(engine::SceneObject& o, glm::vec3 p) { o.GetTransform().SetPosition(p); }
};

}  // namespace triggers_test
