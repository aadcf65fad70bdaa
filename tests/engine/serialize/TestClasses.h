#pragma once
// Classes the serialize tests register: one component with a field of every supported type,
// a derived component, an interface, records (plain and polymorphic) and a data asset.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/core/LayerMask.h"
#include "engine/serialize/TemplateRef.h"

namespace sertest {

// What the test classes' handlers and methods did, in order.
std::vector<std::string>& Journal();

enum class Mood { Calm = 0, Angry = 3, Sleepy = 7 };

struct Stats {
    int hp = 10;
    float speed = 1.5f;
    std::vector<int> tags;
};

struct Effect {
    virtual ~Effect() = default;
    float power = 1.0f;
};
struct Heal : Effect {
    int amount = 5;
};
struct Burn : Effect {
    float duration = 2.0f;
};

class IUsable {
public:
    virtual ~IUsable() = default;
    virtual void Use() = 0;
};

class Settings : public engine::Asset {
public:
    float gain = 1.0f;
    engine::Handle<Settings> other;
    engine::TemplateRef prefab;
    int loadedCalls = 0;
    bool otherFilledAtLoad = false;
    void OnLoaded() override;
};

class Probe : public engine::Component {
public:
    int _int = 0;
    float _float = 0.0f;
    bool _bool = false;
    std::string _text;
    Mood _mood = Mood::Calm;
    glm::vec2 _v2{0.0f};
    glm::vec3 _v3{0.0f};
    glm::vec4 _v4{0.0f};
    glm::quat _rot{1, 0, 0, 0};
    engine::Color _color;
    glm::ivec2 _pair{0, 0};
    engine::LayerMask _mask;
    engine::EaseSpec _ease;
    engine::AnimationCurve _curve;
    Stats _stats;
    std::vector<Stats> _statList;
    std::vector<float> _floats;
    engine::Handle<engine::SceneObject> _object;
    engine::Handle<Probe> _probe;
    engine::Handle<IUsable> _usable;
    engine::TransformRef _transform;
    engine::Handle<Settings> _settings;
    engine::TemplateRef _prefab;
    std::shared_ptr<Effect> _effect;
    std::vector<std::shared_ptr<Effect>> _effects;
    engine::DesignerEvent<> _onHit;
    engine::DesignerEvent<int> _onScore;

    // Checked by OnCreate: every reference of the file is set before any creation code runs.
    bool refsSetAtCreate = false;
    int probeIntAtCreate = -1;
    int score = 0;

    void OnCreate() override;
    void OnStart() override;
    void Hit();
    void AddScore(int amount);
    void SetSpeed(float speed);
    void Say(std::string text);
    void Toggle(bool on);
    void Aim(engine::SceneObject* target);
};

class BigProbe : public Probe {
public:
    int _extra = 0;
};

class Usable : public engine::Component, public IUsable {
public:
    int uses = 0;
    void Use() override { ++uses; }
};

template <class A, class B>
class Pair : public engine::Component {
public:
    A first{};
    B second{};
};

}  // namespace sertest
