/*
 * Loads small scenes from JSON text and checks that the field values reach the live engine
 * components. The fixture writes a red material file into a temporary folder, which the asset
 * database uses as its root, so a scene can refer to it by relative path. Tests pass scene text to
 * the loader, get back the object called A and look up others by name. Errors in content are read
 * from the captured log, since a scene with a bad value can still load with a good report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/EngineClasses.h"
#include "engine/content/MaterialAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::render::MeshRenderer;

// The order of the members matters: they are initialised as declared, and assets reads root while
// content takes assets, so root must come first and content last.
class EngineClassesTest : public testing_support::WorldTest {
protected:
    // The process id in the name gives test processes running at the same time separate folders,
    // so the clean-up of one does not remove the files of another.
    fs::path root = fs::temp_directory_path() / ("barkeep-content-" + std::to_string(::getpid()));
    engine::AssetDatabase assets{root.string()};
    engine::Content content{world, assets};

    void SetUp() override {
        // Creates the nested m folder as well, because an ofstream does not create missing folders
        // and would fail without an exception.
        fs::create_directories(root / "m");
        Write("m/Red.json", R"({"$class": "MaterialAsset", "fields": {"_baseColor": [1, 0, 0],
                                "_floats": [{"name": "_Angriness", "value": 0.0}]}})");
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk when the call returns.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // Gives back the object named A, or null if the scene has none, so callers check the pointer
    // before using it. A bad report is recorded as a failure but does not stop the test.
    engine::SceneObject* Load(const std::string& sceneText) {
        engine::LoadReport report = content.LoadSceneText(sceneText, "test.scene.json", 0);
        EXPECT_TRUE(report.Ok());
        return world.FindObjectByName("A");
    }
};

TEST_F(EngineClassesTest, EveryEngineComponentIsRegisteredAndCanBeMade) {
    for (std::string_view name : engine::content::kEngineClassNames) {
        const engine::ClassInfo* info = engine::FindClass(name);
        // Must be an ASSERT, because the lines below read through the pointer.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Kind(), engine::ClassKind::Component) << name;
        EXPECT_TRUE(info->CanCreate()) << name;
    }
}

TEST_F(EngineClassesTest, MeshRendererTakesPrimitiveColourShadowAndFloats) {
    engine::SceneObject* a = Load(R"({"objects": [
        {"name": "A", "components": [{"class": "MeshRenderer", "fields": {"_mesh": "Cylinder",
            "_color": [0, 0, 1], "_castShadow": true, "_floats": [{"name": "_Angriness", "value": 1.0}]}}]},
        {"name": "B", "components": [{"class": "MeshRenderer", "fields": {"_material": {"asset": "m/Red.json"}}}]},
        {"name": "C", "components": [{"class": "MeshRenderer", "fields": {"_material": {"asset": "m/Red.json"}}}]}]})");
    ASSERT_NE(a, nullptr);
    auto* r = a->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMesh(), engine::render::Mesh::Primitive(engine::render::PrimitiveType::Cylinder));
    EXPECT_TRUE(r->CastShadow());
    // Fully angry: the drawn colour is the anger tint, not the blue base.
    EXPECT_NEAR(r->DrawColor().r, engine::render::kAngryTint.r, 1e-4);
    EXPECT_NEAR(r->DrawColor().b, engine::render::kAngryTint.b, 1e-4);

    auto* b = world.FindObjectByName("B")->GetComponent<MeshRenderer>();
    auto* c = world.FindObjectByName("C")->GetComponent<MeshRenderer>();
    // B names no mesh, so this also fixes the default shape as a box.
    EXPECT_EQ(b->GetMesh(), engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box));
    EXPECT_EQ(b->GetMaterial(), c->GetMaterial());  // one shared material per asset
    // The material sets _Angriness to 0, so no tint is mixed in and the base colour [1, 0, 0] is
    // drawn as it stands.
    EXPECT_FLOAT_EQ(b->DrawColor().r, 1.0f);
    EXPECT_FLOAT_EQ(b->DrawColor().b, 0.0f);
    EXPECT_FALSE(b->CastShadow());
}

TEST_F(EngineClassesTest, AnUnknownPrimitiveIsAnErrorAndDrawsABox) {
    // Load expects a good report here too: an unknown primitive name is logged, the load still
    // counts as successful and the renderer falls back to the box.
    engine::SceneObject* a = Load(R"({"objects": [{"name": "A", "components": [
        {"class": "MeshRenderer", "fields": {"_mesh": "Teapot"}}]}]})");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(log.Contains("unknown primitive 'Teapot'"));
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetMesh(),
              engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box));
}

TEST_F(EngineClassesTest, ButtonClickRunsTheDesignerCalls) {
    engine::SceneObject* a = Load(R"({"objects": [
        {"id": 1, "name": "Door"},
        {"name": "A", "components": [{"class": "RectTransform"}, {"class": "Button", "fields": {
            "_onClick": {"calls": [{"target": {"ref": 1}, "method": "SetActive", "arg": {"bool": false}}]}}}]}]})");
    ASSERT_NE(a, nullptr);
    engine::SceneObject* door = world.FindObjectByName("Door");
    // Checks the starting state, so that the inactive door below can be put down to the click.
    ASSERT_TRUE(door->ActiveSelf());
    // Calls the button directly, with no pointer input or frame in between: the listed call has
    // run by the time Click returns.
    a->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(door->ActiveSelf());
}

TEST_F(EngineClassesTest, UiFieldsReachTheComponents) {
    engine::SceneObject* a = Load(R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}],
        "children": [
          {"id": 5, "name": "A", "components": [{"class": "RectTransform", "fields": {
              "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1], "_sizeDelta": [300, 80],
              "_anchoredPosition": [40, -40]}}]},
          {"name": "Stick", "components": [{"class": "RectTransform"},
              {"class": "OnScreenJoystick", "fields": {"_radius": 90, "_base": {"ref": 5}}}]}]}]})");
    ASSERT_NE(a, nullptr);
    auto* rect = a->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(300, 80));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(40, -40));
    auto* stick = world.FindObjectByName("Stick")->GetComponent<engine::ui::OnScreenJoystick>();
    EXPECT_FLOAT_EQ(stick->Radius(), 90.0f);
    // The reference with id 5 names a scene object, while Base gives a RectTransform, so the
    // loader has picked the matching component on that object.
    EXPECT_EQ(stick->Base(), rect);
    EXPECT_FALSE(a->ActiveSelf());  // the floating joystick hides its base until a press
}

}  // namespace
