/*
 * Supplies the receivers and controller parts that the animation tests play. Events call receiver
 * methods through the names registered here, and each method appends a line to one shared list,
 * which the tests compare with the calls they expect. The fixture's constructor empties that list,
 * so every test starts from none. The builder functions return plain values that a test can still
 * change before putting them into its controller.
 */
#include "AnimTest.h"

#include <stdexcept>

#include "engine/serialize/ClassRegistry.h"

namespace animtest {

using namespace engine;

// Returned by reference, so receivers append to the same list that tests read and clear.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace {
void Record(const Component& c, const std::string& what) { Calls().push_back(c.GetObject().Name() + ":" + what); }
}  // namespace

void StepReceiver::LeftStep() { Record(*this, "Step.LeftStep"); }
void StepReceiver::RightStep() { Record(*this, "Step.RightStep"); }
// std::to_string prints an int plainly but a float with six decimals, so strength 8 reads "Hit(8)"
// here and 1.5 reads "Hit(1.500000)" in OtherReceiver.
void StepReceiver::Hit(int strength) { Record(*this, "Step.Hit(" + std::to_string(strength) + ")"); }
void StepReceiver::Say(std::string text) { Record(*this, "Step.Say(" + text + ")"); }
void StepReceiver::TriggerEvent(TriggerId* id) { Record(*this, "Step.TriggerEvent(" + (id ? id->Name() : "null") + ")"); }
void StepReceiver::Explode() {
    // Recorded before the throw, so the call still shows in the list.
    Record(*this, "Step.Explode");
    throw std::runtime_error("receiver blew up");
}
// Switches the animator off from inside the event it is running. The object must have an Animator,
// as the pointer is used unchecked.
void StepReceiver::StopAnimating() {
    Record(*this, "Step.StopAnimating");
    GetComponent<Animator>()->SetEnabled(false);
}

void OtherReceiver::LeftStep() { Record(*this, "Other.LeftStep"); }
void OtherReceiver::Explode() { Record(*this, "Other.Explode"); }
void OtherReceiver::Hit(float strength) { Record(*this, "Other.Hit(" + std::to_string(strength) + ")"); }

BARKEEP_REGISTER_CLASS(TriggerId, engine::Asset) {}

// The strings are the names that an AnimationEvent's method field refers to, so a new receiver
// method needs a line here as well.
BARKEEP_REGISTER_CLASS(StepReceiver, engine::Component) {
    c.Method("LeftStep", &StepReceiver::LeftStep);
    c.Method("RightStep", &StepReceiver::RightStep);
    c.Method("Hit", &StepReceiver::Hit);
    c.Method("Say", &StepReceiver::Say);
    c.Method("TriggerEvent", &StepReceiver::TriggerEvent);
    c.Method("Explode", &StepReceiver::Explode);
    c.Method("StopAnimating", &StepReceiver::StopAnimating);
}

BARKEEP_REGISTER_CLASS(OtherReceiver, engine::Component) {
    c.Method("LeftStep", &OtherReceiver::LeftStep);
    c.Method("Explode", &OtherReceiver::Explode);
    c.Method("Hit", &OtherReceiver::Hit);
}

// Leaves the argument kind at its default; a test that passes an argument sets both arg and the
// matching value field.
AnimationEvent Event(float time, std::string method) {
    AnimationEvent e;
    e.time = time;
    e.method = std::move(method);
    return e;
}

AnimatorCondition Cond(std::string parameter, AnimatorConditionMode mode, float threshold) {
    return {std::move(parameter), mode, threshold};
}

AnimatorTransition To(std::string state, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.to = std::move(state);
    t.conditions = std::move(conditions);
    return t;
}

AnimatorTransition AtExit(std::string state, float exitTime, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t = To(std::move(state), std::move(conditions));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The clip is named after the state, so "Walk" plays "WalkClip", the name expected in warnings. It
// is built from s.name because name has already been moved from.
AnimatorState State(std::string name, float duration, bool loop, std::vector<AnimationEvent> events,
                    std::vector<AnimatorTransition> transitions) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip.name = s.name + "Clip";
    s.clip.duration = duration;
    s.clip.loop = loop;
    s.clip.events = std::move(events);
    s.transitions = std::move(transitions);
    return s;
}

}  // namespace animtest
