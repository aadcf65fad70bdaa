/*
 * Checks events whose calls are bound by method name, either from a scene file or through AddCall,
 * together with listeners added at run time. Binding checks the target, the method and the
 * argument type, and refuses a bad call with a reason. Invoke then runs the stored calls in order
 * and the listeners after them. Most results are read from the journal that Probe methods write
 * to.
 */
#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/serialize/DesignerEvent.h"

namespace sertest {
namespace {

using engine::CallArgMode;
using engine::MethodArg;

class DesignerEvents : public ContentTest {};

// Calls from the file run in list order with their argument modes, then run-time listeners.
TEST_F(DesignerEvents, FileCallsRunInOrderThenListeners) {
    ASSERT_TRUE(content.LoadScene("scenes/basic.scene.json", 0).Ok());
    Probe* first = ProbeOn("First");
    Probe* second = ProbeOn("Second");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->_onScore.Calls().size(), 4u);

    // Loading the scene may have written entries of its own; only those from Invoke should be
    // compared.
    Journal().clear();
    first->_onScore.AddListener([](int v) { Journal().push_back("listener " + std::to_string(v)); });
    first->_onScore.Invoke(5);

    // The file holds four calls but only three write here; the fourth is SetActive, checked below.
    // "score 5" got the event's argument and "score 100" a constant from the file.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hit Second", "score 5", "score 100", "listener 5"}));
    EXPECT_EQ(second->score, 5);
    EXPECT_EQ(first->score, 100);
    EXPECT_FALSE(world.FindObjectByName("Second")->ActiveSelf());  // built-in SetActive(false)
}

TEST_F(DesignerEvents, ResolutionRejectsUnknownMethodsAndWrongArguments) {
    engine::SceneObject& o = world.CreateObject("o");
    Probe& p = o.AddComponent<Probe>();
    engine::DesignerEvent<int> scored;
    engine::DesignerEvent<> plain;

    // Each row is one attempt to add a call to an event. The reason is matched as a part of the
    // returned text, so rows need only its telling words.
    struct Case {
        engine::DesignerEventBase* event;
        engine::Object* target;
        const char* method;
        CallArgMode mode;
        MethodArg arg;
        const char* reason;  // empty = accepted
    } cases[] = {
        {&scored, &p, "AddScore", CallArgMode::Dynamic, {}, ""},
        {&plain, &p, "AddScore", CallArgMode::Dynamic, {}, "takes int, but the call gives the event's argument (none)"},
        {&plain, &p, "AddScore", CallArgMode::Constant, MethodArg::Float(1), "takes int, but the call gives float"},
        {&plain, &p, "Hit", CallArgMode::Constant, MethodArg::Int(1), "takes none, but the call gives int"},
        {&plain, &p, "Fly", CallArgMode::None, {}, "unknown method 'Fly' on Probe 'o'"},
        {&plain, &p, "Aim", CallArgMode::Constant, MethodArg::ObjectRef(&p), "takes SceneObject*, which the given"},
        {&plain, &p, "Aim", CallArgMode::Constant, MethodArg::ObjectRef(&o), ""},
        {&plain, &o, "SetActive", CallArgMode::Constant, MethodArg::Bool(true), ""},
        {&plain, &p, "SetEnabled", CallArgMode::Constant, MethodArg::Bool(true), ""},
        {&plain, nullptr, "Hit", CallArgMode::None, {}, "no target"},
    };
    for (const Case& c : cases) {
        // An empty string means that the call was accepted and stored.
        std::string reason = c.event->TryAddCall(c.target, c.method, c.mode, c.arg);
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(reason, "") << c.method;
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.method << ": " << reason;
        }
    }
    // The table has one accepted row for scored and three for plain, so these counts show that
    // refused calls were not stored.
    EXPECT_EQ(scored.Calls().size(), 1u);
    EXPECT_EQ(plain.Calls().size(), 3u);
    // Runs Aim, SetActive and SetEnabled. Aim is the one whose effect is read back: it received
    // the object given as its constant.
    plain.Invoke();
    EXPECT_EQ(p._object.Get(), &o);
}

TEST_F(DesignerEvents, CallsToGoneTargetsAreSkippedAndListenersRemovable) {
    engine::SceneObject& keep = world.CreateObject("keep");
    engine::SceneObject& doomed = world.CreateObject("doomed");
    Probe& kept = keep.AddComponent<Probe>();
    Probe& gone = doomed.AddComponent<Probe>();
    engine::DesignerEvent<std::string> said;
    // The call on the doomed target comes first, so the test also shows that skipping it does not
    // stop the calls after it.
    ASSERT_TRUE(said.AddCall(&gone, "Say", CallArgMode::Dynamic));
    ASSERT_TRUE(said.AddCall(&kept, "Say", CallArgMode::Constant, MethodArg::String("fixed")));
    int heard = 0;
    engine::EventToken token = said.AddListener([&](std::string) { ++heard; });
    // A listener added as object and method has no token kept here; it is removed below by naming
    // the same pair.
    said.AddListener(&kept, &Probe::Say);

    world.Destroy(doomed);
    // The frame lets the destruction take effect before the event is invoked.
    Frames(1);
    Journal().clear();
    said.Invoke("hello");
    // "say fixed" is the stored call with its constant, "say hello" the member listener with the
    // event's argument. The destroyed target adds nothing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"say fixed", "say hello"}));
    EXPECT_EQ(heard, 1);

    EXPECT_TRUE(said.RemoveListener(token));
    EXPECT_TRUE(said.RemoveListener(&kept, &Probe::Say));
    // Removing with a used token does no harm and reports false.
    EXPECT_FALSE(said.RemoveListener(token));
    said.Invoke("again");
    EXPECT_EQ(heard, 1);
    // The call on kept was never removed, so this zero counts listeners only.
    EXPECT_EQ(said.ListenerCount(), 0u);
}

}  // namespace
}  // namespace sertest
