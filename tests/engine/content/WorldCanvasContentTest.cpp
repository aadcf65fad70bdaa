// World canvas fields in content: the canvas keeps its size, transform and modes as written.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

// The scene below is given as text and names no asset files, so nothing has to be written to disk
// first.
class WorldCanvasContentTest : public testing_support::WorldTest {
protected:
    engine::AssetDatabase assets{"content"};
    engine::Content content{world, assets};
};

TEST_F(WorldCanvasContentTest, FieldsPlaceAWorldCanvasAndABadModeFallsBackToTheScreen) {
    engine::ui::Screen::SetSize({1080, 1920});
    engine::LoadReport report = content.LoadSceneText(R"({"objects": [
        {"name": "Table", "position": [3, 0, 1], "children": [
          {"name": "Bubble", "position": [0, 2, 0], "scale": [0.01, 0.01, 0.01], "components": [
            {"class": "RectTransform", "fields": {"_sizeDelta": [200, 100], "_anchoredPosition": [7, 7]}},
            {"class": "Canvas", "fields": {"_renderMode": 2, "_billboard": true, "_depthTest": false,
                                           "_receivesTaps": true, "_sortOrder": 3}}]}]},
        {"name": "Odd", "components": [{"class": "Canvas", "fields": {"_renderMode": 1}}]}]})",
                                                      "test.scene.json", 0);
    // The report is good although the second canvas has a mode that is not accepted: that is
    // logged as an error and does not fail the load.
    EXPECT_TRUE(report.Ok());
    engine::SceneObject* bubble = world.FindObjectByName("Bubble");
    ASSERT_NE(bubble, nullptr);
    auto* canvas = bubble->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsWorldCanvas());
    EXPECT_TRUE(canvas->Billboard());
    EXPECT_FALSE(canvas->DepthTest());
    EXPECT_TRUE(canvas->ReceivesTaps());
    EXPECT_EQ(canvas->SortOrder(), 3);
    EXPECT_EQ(canvas->Rect()->Size(), glm::vec2(200, 100));
    // The parent at (3, 0, 1) plus the local offset (0, 2, 0) gives (3, 2, 1). The anchored
    // position [7, 7] adds nothing, because a world canvas is placed by its transform and not by
    // its rect.
    EXPECT_EQ(bubble->GetTransform().Position(), glm::vec3(3, 2, 1)) << "the transform places it";
    EXPECT_EQ(bubble->GetTransform().LocalScale(), glm::vec3(0.01f));

    auto* odd = world.FindObjectByName("Odd")->GetComponent<engine::ui::Canvas>();
    // Mode 1 is replaced by the screen overlay, and the error names the field so that a designer
    // can find it.
    EXPECT_EQ(odd->RenderMode(), engine::ui::CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_renderMode"));
    // The screen size is shared beyond this test, so it is put back for the tests that follow.
    engine::ui::Screen::Reset();
}

}  // namespace
