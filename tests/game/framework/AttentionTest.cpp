// The attention camera's queue of shots and the pointers that mark the current goal.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/framework/attention/AttentionCamera.h"
#include "game/framework/attention/AttentionPointer.h"
#include "support/TestWorld.h"

namespace {

using barkeep::AttentionCamera;
using barkeep::AttentionCameraSettings;

// Checks how queued camera shots follow one another, how a pointer target reaches the arrow and
// the floor path, and how a UI pointer is placed. The camera fixture writes listener calls and
// shot callbacks into one list of strings, so a single comparison covers both their order and
// their number. MakeCamera has to run before anything is enqueued, and shots advance only when
// Seconds steps the world in frames of 0.1 s. The pointer test builds its own objects, and the
// placement test needs no world.
class AttentionCameraTest : public testing_support::WorldTest {
protected:
    std::vector<std::string> events;
    AttentionCamera* camera = nullptr;
    engine::render::VirtualCamera* first = nullptr;
    engine::render::VirtualCamera* second = nullptr;

    engine::render::VirtualCamera& MakeVirtualCamera(std::string name) {
        engine::SceneObject& object = world.CreateObject(std::move(name));
        auto& virtualCamera = object.AddComponent<engine::render::VirtualCamera>();
        // Starts switched off, so a camera found active later was turned on by the attention
        // camera.
        object.SetActive(false);
        return virtualCamera;
    }
    void MakeCamera(float startTimer = 0.0f) {
        first = &MakeVirtualCamera("Attention Camera 1");
        second = &MakeVirtualCamera("Attention Camera 2");
        // Creation is deferred so that Configure can hand over both cameras and the start timer
        // before RunCreationBatch completes the object.
        engine::SceneObject& object = world.CreateObjectDeferred("Attention", nullptr, world.ActiveSceneSlot());
        camera = &object.AddComponent<AttentionCamera>();
        camera->Configure(first, second, startTimer);
        world.RunCreationBatch({&object});
        camera->AddAttentionBeginListener([this] { events.push_back("begin"); });
        camera->AddAttentionChangedListener([this] { events.push_back("change"); });
        camera->AddAttentionEndListener([this] { events.push_back("end"); });
    }
    AttentionCameraSettings Shot(std::string name, float time = 2.0f) {
        AttentionCameraSettings settings;
        // Each call makes a target object of its own, so two shots never share a transform.
        // Settings not assigned here keep their defaults.
        settings.TargetTransform = engine::TransformRef(world.CreateObject(std::move(name)).GetTransform());
        settings.AttentionTime = time;
        return settings;
    }
    void Enqueue(const AttentionCameraSettings& shot, std::string name) {
        // The name is captured by copy because the callback runs in a later frame, when this
        // call's parameter no longer exists.
        camera->EnqueueAttentionTarget(shot, [this, name] { events.push_back(name); });
    }
    // Adding 0.5 rounds to the nearest frame: 2.5 s gives 25.5, cut to 25. Without it, a product
    // just below a whole number would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
};

TEST_F(AttentionCameraTest, ARunOfShotsBeginsOnceChangesPerShotAndEndsOnceAfterTheLast) {
    MakeCamera();
    const AttentionCameraSettings a = Shot("A"), b = Shot("B"), c = Shot("C");
    Enqueue(a, "A");
    Enqueue(b, "B");
    Seconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "change", "A"}));
    EXPECT_TRUE(AttentionCamera::HasAttention());
    // Comparing two flags with != is an exclusive or: it fails when both cameras are on and also
    // when neither is.
    EXPECT_TRUE(first->GetObject().ActiveSelf() != second->GetObject().ActiveSelf()) << "exactly one shot camera on";
    Enqueue(c, "C");  // queued while A is shown
    Seconds(2.0f);
    EXPECT_EQ(events.back(), "B") << "the next shot starts in the frame the current one runs out";
    // The total is now 0.1 + 2 + 4 = 6.1 s. The first shot began in the first frame, so three
    // shots of 2 s run out just here.
    Seconds(4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "change", "A", "change", "B", "change", "C", "end"}));
    EXPECT_FALSE(first->GetObject().ActiveSelf() || second->GetObject().ActiveSelf());
    EXPECT_FALSE(AttentionCamera::HasAttention());
}

TEST_F(AttentionCameraTest, TheSameSettingsWaitingTwiceShowOnceButCanBeQueuedAgainWhileShown) {
    MakeCamera();
    const AttentionCameraSettings a = Shot("A"), b = Shot("B");
    Enqueue(a, "A");
    Enqueue(b, "B");
    Enqueue(b, "B");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Provided attention target is already in queue"));
    // A starts in the first 0.1 s frame and lasts 2 s, so B takes over at about 2.1 s.
    Seconds(2.5f);  // B is being shown
    Enqueue(b, "B");
    Seconds(10.0f);
    // The two B entries come from the first and the last request; the one refused in between
    // leaves no event.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "change", "A", "change", "B", "change", "B", "end"}));

    // Default settings carry no target transform, so the request is refused with an error and
    // nothing is queued.
    Enqueue(AttentionCameraSettings{}, "none");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Provided attention target transform is null"));
    EXPECT_EQ(camera->QueuedCount(), 0u);
}

TEST_F(AttentionCameraTest, TheStartTimerHoldsShotsBackAndADestroyedTargetIsSkipped) {
    MakeCamera(1.0f);
    const AttentionCameraSettings a = Shot("A"), b = Shot("B");
    Enqueue(a, "A");
    Enqueue(b, "B");
    // A is destroyed while it waits in the queue, so its stored reference is already empty when
    // its turn comes.
    world.Destroy(a.TargetTransform->Owner());
    Seconds(0.8f);
    EXPECT_TRUE(events.empty());
    Seconds(0.4f);
    // 1.2 s have passed, just over the 1 s timer. The skipped shot causes no change event, no
    // callback and no 2 s wait.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "change", "B"}));
    EXPECT_EQ(second->Follow().Get(), b.TargetTransform.Get());
    // An exact comparison: the camera already stands at the target plus its offset early in the
    // shot, with no glide towards it.
    EXPECT_EQ(second->GetTransform().Position(), b.TargetTransform->Position() + b.FollowOffset);
}

class PointerTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
};

TEST_F(PointerTest, ArrowAndPathFollowTheirBitsAndClearingHidesBoth) {
    engine::SceneObject& arrowRoot = world.CreateObject("Arrow Root");
    engine::SceneObject& arrow = world.CreateObject("Arrow", &arrowRoot.GetTransform());
    engine::SceneObject& label = world.CreateObject("Label", &arrowRoot.GetTransform());
    auto& text = label.AddComponent<engine::ui::Text>();
    auto& worldArrow = arrowRoot.AddComponent<barkeep::WorldSpaceAttentionPointer>();
    worldArrow.Configure(&arrow, &text);
    engine::SceneObject& pathRoot = world.CreateObject("Path Root");
    engine::SceneObject& strip = world.CreateObject("Strip");
    auto& path = pathRoot.AddComponent<barkeep::WorldSpaceAttentionPath>();
    engine::SceneObject& player = world.CreateObject("Player");
    // The path gets no mesh and no renderer here, so showing and hiding act on the strip object
    // alone.
    path.Configure(engine::TransformRef(player.GetTransform()), &strip, nullptr, nullptr);
    engine::SceneObject& pointerObject = world.CreateObject("Pointer");
    auto& pointer = pointerObject.AddComponent<barkeep::AttentionPointer>();
    pointer.Configure(&worldArrow, &path);

    engine::SceneObject& table = world.CreateObject("Table");
    table.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    barkeep::AttentionPointerSettings both;
    both.TargetTransform = engine::TransformRef(table.GetTransform());
    both.Text = "Serve here";
    // SetTarget is static and takes no pointer, so the component above has to exist and be
    // configured first.
    barkeep::AttentionPointer::SetTarget(both);
    Frames(1);
    EXPECT_TRUE(arrow.ActiveSelf());
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_EQ(text.GetText(), "Serve here");
    EXPECT_TRUE(strip.ActiveSelf());
    // The player is at the origin and the table at (3, 0, 4). Without navigation the path is the
    // straight line, 5 m long.
    EXPECT_NEAR(path.Length(), 5.0f, 1e-4f);
    EXPECT_EQ(arrowRoot.GetTransform().Position(), table.GetTransform().Position());

    barkeep::AttentionPointerSettings arrowOnly = both;
    arrowOnly.Pointer = barkeep::PointerFlags::Arrow;
    arrowOnly.Text.clear();
    // No frame follows before the checks, so the label has to change within this call.
    barkeep::AttentionPointer::SetTarget(arrowOnly);
    EXPECT_TRUE(strip.ActiveSelf()) << "an arrow-only setting leaves the path as it was";
    EXPECT_FALSE(label.ActiveSelf()) << "an empty text hides the label";

    table.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});  // the arrow follows a moving target
    Frames(1);
    EXPECT_EQ(arrowRoot.GetTransform().Position(), table.GetTransform().Position());

    // Clearing hides the path too, although the last setting named only the arrow.
    barkeep::AttentionPointer::ClearTarget();
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_FALSE(strip.ActiveSelf());
    EXPECT_FALSE(barkeep::AttentionPointer::CurrentTarget());
}

TEST(UiPointerPlacement, OffsetsAreFractionsOfTheTargetSizeFromItsCentre) {
    const glm::vec2 centred{0.5f, 0.5f};
    // Half of the 200 width is 100, which moves x from 300 to 400.
    EXPECT_EQ(barkeep::UI_AttentionPointer::Placement({300, 400, 0}, {200, 80}, centred, {0.5f, 0.0f}),
              glm::vec3(400, 400, 0));
    // Half of the 80 height is 40, which moves y from 400 to 440.
    EXPECT_EQ(barkeep::UI_AttentionPointer::Placement({300, 400, 0}, {200, 80}, centred, {0.0f, 0.5f}),
              glm::vec3(300, 440, 0));
    // With the pivot in the corner, the centre is (300 + 100, 400 + 40), and a zero offset stays
    // there.
    EXPECT_EQ(barkeep::UI_AttentionPointer::Placement({300, 400, 0}, {200, 80}, {0.0f, 0.0f}, {0.0f, 0.0f}),
              glm::vec3(400, 440, 0))
        << "a bottom-left pivot: the centre lies half a size up and right";
}

}  // namespace
