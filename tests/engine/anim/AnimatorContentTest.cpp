/*
 * Checks that animation data written as JSON turns into working components. Scene text goes
 * through Content, which creates the objects in the world and finds the assets they name under the
 * fixtures folder. The tests then step frames or build a path, and compare the resulting state,
 * the recorded calls and the log. The world, the log and the call record come from AnimTest, so
 * loading has to come before the checks that read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTest.h"
#include "engine/anim/BezierPathSource.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Content.h"

namespace animtest {

// A component holding a path the way game components do.
class PathHolder : public engine::Component {
public:
    engine::BezierPathSource _path;
};

// Ties the JSON key "_path" to the member, so a scene can create this class by name and fill the
// nested path record.
BARKEEP_REGISTER_CLASS(PathHolder, engine::Component) { c.Field("_path", &PathHolder::_path); }

namespace {

using engine::Animator;
using Strings = std::vector<std::string>;

class Content : public AnimTest {
protected:
    // Declared before content, which is constructed from it; members are initialized in the order
    // of their declaration.
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/engine/anim/fixtures"};
    engine::Content content{world, assets};

    // The text is pasted as it stands between the brackets of the "objects" array, so it must be
    // one JSON object or several separated by commas.
    engine::LoadReport Load(const std::string& objects) {
        return content.LoadSceneText(R"({"objects": [)" + objects + "]}", "anim.scene.json", 0);
    }
};

TEST_F(Content, ControllerAssetDrivesAnAnimatorFromAScene) {
    const engine::LoadReport report = Load(R"(
        { "name": "Customer", "components": [
            { "class": "StepReceiver" },
            { "class": "Animator", "fields": { "_controller": { "asset": "anim/Customer.json" } } } ] })");
    ASSERT_TRUE(report.Ok());
    engine::SceneObject* customer = world.FindObjectByName("Customer");
    ASSERT_NE(customer, nullptr);
    Animator* a = customer->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->HasController());
    EXPECT_EQ(a->Controller()->Name(), "Customer");
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(a->GetBool("Working"));
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));

    a->SetFloat("Speed", 2.0f);  // walks, and the speed doubles the clip rate
    // Four steps of 0.1 s at twice the rate cover at most 0.8 s of clip time, in which each foot
    // is expected exactly once and in this order.
    Frames(4, 0.1f);
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.LeftStep", "Customer:Step.RightStep"}));

    // The record keeps growing, so without this the next comparison would still begin with the two
    // steps.
    Calls().clear();
    a->SetFloat("Speed", 0.0f);
    a->Play("Idle");
    a->SetTrigger("Slap");
    Frames(3, 0.1f);
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.TriggerEvent(Kick)", "Customer:Step.Hit(4)"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Content, BadControllerFileIsReportedAndStillPlays) {
    engine::AnimatorController* broken = assets.Load<engine::AnimatorController>("anim/Broken.json");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains("/fields/parameters/1/defaultValue: expected a number"));
    EXPECT_TRUE(log.Contains("'Broken': parameter 0 'Sit': unknown type 9; ignored"));
    EXPECT_TRUE(log.Contains("state 'Idle': speed parameter 'Sit' is not a float parameter; ignored"));
    EXPECT_TRUE(log.Contains("state 'Idle' transition 0: tests unknown parameter 'Sit'; ignored"));
    // Taken after loading, so that the equal count after SetController shows the controller was
    // not checked and logged a second time.
    const size_t errors = log.Count(engine::LogLevel::Error);

    Animator& a = world.CreateObject("Npc").AddComponent<Animator>();
    a.SetController(broken);  // checked once, at load
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errors);
    Frames(5);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.0f);
}

TEST_F(Content, ClassesAreRegisteredForContent) {
    const engine::ClassInfo* animator = engine::FindClass("Animator");
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Kind(), engine::ClassKind::Component);
    EXPECT_NE(animator->FindField("_controller"), nullptr);
    const engine::ClassInfo* controller = engine::FindClass("AnimatorController");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Kind(), engine::ClassKind::Asset);
    for (const char* record : {"AnimatorParameter", "AnimatorCondition", "AnimatorTransition", "AnimationEvent",
                               "AnimationClip", "AnimatorState", "AnimatorLayer", "BezierPathSource"}) {
        const engine::ClassInfo* info = engine::FindClass(record);
        // The assertion ends the whole test at the first missing class; the streamed name tells
        // which one it was.
        ASSERT_NE(info, nullptr) << record;
        EXPECT_EQ(info->Kind(), engine::ClassKind::Record) << record;
    }
}

TEST_F(Content, BezierPathFromContentControlPoints) {
    ASSERT_TRUE(Load(R"(
        { "name": "Street", "components": [ { "class": "PathHolder", "fields": { "_path": {
            "controlPoints": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [3, 0, 1]], "spacing": 0.5 } } } ] })")
                    .Ok());
    PathHolder* holder = world.FindObjectByName("Street")->GetComponent<PathHolder>();
    ASSERT_NE(holder, nullptr);
    const engine::BezierPath path = holder->_path.Build(holder);
    // A cubic segment needs four points and each further one three more, so 4 or 7 would fit and 5
    // leaves one over. The last point is dropped: counting it would make the path longer than the
    // straight 3 units from x = 0 to x = 3.
    EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
    // 3 units at a spacing of 0.5 make 6 intervals, and so 7 vertices with both ends counted.
    EXPECT_EQ(path.Vertices().size(), 7u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bezier path: 5 control points do not make whole segments"));
    // Build was handed the holder, and the error carries the name of its object. This reads the
    // last record, so nothing may be logged in between.
    EXPECT_EQ(log.Sink().Records().back().context, "Street");
}

}  // namespace
}  // namespace animtest
