/*
 * Implements the handlers of the test classes and registers those classes with the engine's
 * registry. Handlers and methods leave traces, either in the Journal or in plain members, which
 * the tests read back. Registration ties the names used in content to members, so the strings here
 * must match the fixture files and the JSON inside the tests.
 */
#include "TestClasses.h"

#include "engine/serialize/ClassRegistry.h"

namespace sertest {

// One list for the whole process, built on first use. It only grows, so a test has to clear it
// before it expects an exact sequence.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Settings::OnLoaded() {
    ++loadedCalls;
    // The default gain is 1, so any other value shows that the referenced asset was already filled
    // in and did not merely exist. The referenced asset therefore needs a gain other than 1.
    otherFilledAtLoad = other.Get() && other->gain != 1.0f;
}

// Takes a snapshot of what is reachable at creation. The -1 marks a missing probe and stays
// distinct from a probe whose _int is the default 0.
void Probe::OnCreate() {
    Journal().push_back("create " + GetObject().Name());
    refsSetAtCreate = _object.Get() && _probe.Get();
    probeIntAtCreate = _probe.Get() ? _probe->_int : -1;
}
void Probe::OnStart() { Journal().push_back("start " + GetObject().Name()); }
void Probe::Hit() { Journal().push_back("hit " + GetObject().Name()); }
void Probe::AddScore(int amount) {
    score += amount;
    Journal().push_back("score " + std::to_string(amount));
}
void Probe::SetSpeed(float speed) { _float = speed; }
void Probe::Say(std::string text) { Journal().push_back("say " + text); }
void Probe::Toggle(bool on) { _bool = on; }
void Probe::Aim(engine::SceneObject* target) { _object = target; }

// The third argument is an optional default that the registry keeps. It repeats the initialiser in
// the struct, so change both together.
BARKEEP_REGISTER_RECORD(Stats) {
    c.Field("hp", &Stats::hp, 10);
    c.Field("speed", &Stats::speed, 1.5f);
    c.Field("tags", &Stats::tags);
}

BARKEEP_REGISTER_RECORD(Effect) { c.Field("power", &Effect::power); }
BARKEEP_REGISTER_CLASS(Heal, Effect) { c.Field("amount", &Heal::amount); }
BARKEEP_REGISTER_CLASS(Burn, Effect) { c.Field("duration", &Burn::duration); }

BARKEEP_REGISTER_CLASS(Settings, engine::Asset) {
    c.Field("gain", &Settings::gain, 1.0f);
    c.Field("other", &Settings::other);
    c.Field("prefab", &Settings::prefab);
}

// The order here is the order in which the registry lists the fields. The members refsSetAtCreate,
// probeIntAtCreate and score are left out, so content cannot set them.
BARKEEP_REGISTER_CLASS(Probe, engine::Component) {
    c.Field("_int", &Probe::_int);
    c.Field("_float", &Probe::_float, 0.0f);
    c.Field("_bool", &Probe::_bool);
    c.Field("_text", &Probe::_text);
    c.Field("_mood", &Probe::_mood);
    c.Field("_v2", &Probe::_v2);
    c.Field("_v3", &Probe::_v3);
    c.Field("_v4", &Probe::_v4);
    c.Field("_rot", &Probe::_rot);
    c.Field("_color", &Probe::_color);
    c.Field("_pair", &Probe::_pair);
    c.Field("_mask", &Probe::_mask);
    c.Field("_ease", &Probe::_ease);
    c.Field("_curve", &Probe::_curve);
    c.Field("_stats", &Probe::_stats);
    c.Field("_statList", &Probe::_statList);
    c.Field("_floats", &Probe::_floats);
    c.Field("_object", &Probe::_object);
    c.Field("_probe", &Probe::_probe);
    c.Field("_usable", &Probe::_usable);
    c.Field("_transform", &Probe::_transform);
    c.Field("_settings", &Probe::_settings);
    c.Field("_prefab", &Probe::_prefab);
    c.Field("_effect", &Probe::_effect);
    c.Field("_effects", &Probe::_effects);
    c.Field("_onHit", &Probe::_onHit);
    c.Field("_onScore", &Probe::_onScore);
    c.Method("Hit", &Probe::Hit);
    c.Method("AddScore", &Probe::AddScore);
    c.Method("SetSpeed", &Probe::SetSpeed);
    c.Method("Say", &Probe::Say);
    c.Method("Toggle", &Probe::Toggle);
    c.Method("Aim", &Probe::Aim);
}

BARKEEP_REGISTER_CLASS(BigProbe, Probe) { c.Field("_extra", &BigProbe::_extra); }

BARKEEP_REGISTER_CLASS(Usable, engine::Component) {}
BARKEEP_REGISTER_KIND(IUsable);

using PairIntFloat = Pair<int, float>;
// A template instance has no plain identifier to serve as its name, so it is registered by hand
// under "Pair<int,float>". The lambda runs during static initialisation, and the constant exists
// only to trigger it. Class and kind are registered separately, since tests look up both.
[[maybe_unused]] static const bool kPairRegistered = [] {
    engine::Register<PairIntFloat, engine::Component>(
        engine::GenericName("Pair", {"int", "float"}), [](engine::ClassBuilder<PairIntFloat>& c) {
            c.Field("first", &PairIntFloat::first);
            c.Field("second", &PairIntFloat::second);
        });
    engine::RegisterKind<PairIntFloat>(engine::GenericName("Pair", {"int", "float"}));
    return true;
}();

}  // namespace sertest
