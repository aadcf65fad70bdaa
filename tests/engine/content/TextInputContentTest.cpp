// A text field loaded from content: a tap gives it focus, typed text edits it, and its change and
// end-of-edit events reach the designer's calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "support/TestWorld.h"

namespace {

namespace Input = engine::ui::Input;

// Puts content loading together with the shared screen and input state, so pointer and key events
// can be fed to a loaded field as a player would make them.
class TextInputContentTest : public testing_support::WorldTest {
protected:
    engine::AssetDatabase assets{std::filesystem::temp_directory_path().string()};
    engine::Content content{world, assets};

    // Screen and Input hold state outside the fixture, so it is reset before use. The fixed size
    // of 1080 by 1920 puts the middle of the screen at (540, 960), the point that is tapped below.
    TextInputContentTest() {
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize({1080.0f, 1920.0f});
        Input::Reset();
    }
    ~TextInputContentTest() override { Input::Reset(); }

    // Runs a frame after the press and another after the release, so the UI sees them as two
    // separate steps of a tap.
    void Tap(glm::vec2 p) {
        Input::FeedPointer(engine::ui::PointerAction::Down, 0, p);
        Frames(1);
        Input::FeedPointer(engine::ui::PointerAction::Up, 0, p);
        Frames(1);
    }
};

TEST_F(TextInputContentTest, ATappedFieldTakesTypedTextAndRaisesItsEvents) {
    // Here the ids 2 to 5 belong to components and not to objects, so the references lead straight
    // to a Text or an Image. The label does not take raycasts, so it cannot catch the tap meant
    // for the field beneath it. Changed and Ended are moved 700 and 800 units away from the
    // middle.
    const engine::LoadReport report = content.LoadSceneText(R"({"objects": [
        {"name": "Events", "components": [{"class": "EventSystem"}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}, {"class": "RectTransform"}], "children": [
          {"name": "Field", "components": [
              {"class": "RectTransform", "fields": {"_sizeDelta": [600, 200]}},
              {"class": "Image"},
              {"class": "TextInput", "fields": {"_text": "1", "_contentType": 2, "_characterLimit": 5,
                  "_textComponent": {"ref": 2}, "_editingGraphic": {"ref": 3},
                  "_onValueChanged": {"calls": [{"target": {"ref": 4}, "method": "SetText", "arg": "dynamic"}]},
                  "_onEndEdit": {"calls": [{"target": {"ref": 5}, "method": "SetText", "arg": "dynamic"}]}}}],
            "children": [
              {"name": "Label", "components": [{"class": "RectTransform"}, {"id": 2, "class": "Text", "fields": {"_raycastTarget": false}}]},
              {"name": "Underline", "components": [{"class": "RectTransform"}, {"id": 3, "class": "Image"}]}]},
          {"name": "Changed", "components": [{"class": "RectTransform", "fields": {"_anchoredPosition": [0, 700]}}, {"id": 4, "class": "Text"}]},
          {"name": "Ended", "components": [{"class": "RectTransform", "fields": {"_anchoredPosition": [0, 800]}}, {"id": 5, "class": "Text"}]}]}]})",
                                                            "field.scene.json", 0);
    ASSERT_TRUE(report.Ok());
    auto* field = world.FindObjectByName("Field")->GetComponent<engine::ui::TextInput>();
    auto* label = world.FindObjectByName("Label")->GetComponent<engine::ui::Text>();
    auto* underline = world.FindObjectByName("Underline")->GetComponent<engine::ui::Graphic>();
    auto* changed = world.FindObjectByName("Changed")->GetComponent<engine::ui::Text>();
    auto* ended = world.FindObjectByName("Ended")->GetComponent<engine::ui::Text>();
    ASSERT_TRUE(field && label && underline && changed && ended);
    // After one frame the label shows the starting text, and the editing graphic is switched off
    // because the field has no focus.
    Frames(1);
    EXPECT_EQ(field->GetText(), "1");
    EXPECT_EQ(label->GetText(), "1");
    EXPECT_FALSE(underline->Enabled());

    // This character is dropped and not kept for later: if it were held until the tap, the text
    // below would start from 12 and not from 1.
    Input::FeedText("2");
    Frames(1);
    EXPECT_EQ(field->GetText(), "1") << "typing reaches only a field with focus";

    Tap({540, 960});
    ASSERT_TRUE(field->IsEditing());
    EXPECT_TRUE(underline->Enabled());
    // Starting from 1: the 2 gives 12, x is dropped, the comma becomes a point for 12., the 5
    // gives 12.5, the second point is dropped and the 7 gives 12.57. That is exactly 5 characters,
    // the limit.
    Input::FeedText("2x,5.7");  // a decimal number: the letter and the second point are left out
    Frames(1);
    EXPECT_EQ(field->GetText(), "12.57");
    EXPECT_EQ(changed->GetText(), "12.57");
    Input::FeedText("9");  // past the limit of 5 characters
    Frames(1);
    EXPECT_EQ(field->GetText(), "12.57");
    // Enter ends the edit, which hides the editing graphic again and passes the final text to the
    // end-of-edit call.
    Input::FeedKey(engine::ui::Key::Enter, true);
    Frames(1);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(underline->Enabled());
    EXPECT_EQ(ended->GetText(), "12.57");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TextInputContentTest, ContentTypesKeepTypedCharactersToTheirKind) {
    struct Case {
        int contentType;
        const char* typed;
        const char* kept;
    };
    // For the whole number, -12.5a-3 loses the point, the letter and the second minus, which
    // leaves -1253. For the decimal, the comma in -1,5.2 becomes the one point and the later point
    // is dropped, which leaves -1.52. In the first case the tab is dropped as not printable, while
    // é stays.
    const Case cases[] = {
        {0, "a-1.5,é\t", "a-1.5,é"},  // any printable text
        {1, "-12.5a-3", "-1253"},     // a whole number: digits, a leading minus
        {2, "-1,5.2", "-1.52"},       // a decimal number: one point, a comma types as one
        {7, "ab", "ab"},              // not a content type: logged, read as any text
    };
    for (const Case& c : cases) {
        // Clears the objects of the last round, so the lookup by name finds the Field of this case
        // and not an earlier one.
        world.DestroyAllObjects();
        const std::string scene = R"({"objects": [{"name": "Events", "components": [{"class": "EventSystem"}]},
            {"name": "Field", "components": [{"class": "RectTransform"},
            {"class": "TextInput", "fields": {"_contentType": )" + std::to_string(c.contentType) + "}}]}]}";
        content.LoadSceneText(scene, "types.scene.json", 0);
        auto* field = world.FindObjectByName("Field")->GetComponent<engine::ui::TextInput>();
        ASSERT_NE(field, nullptr);
        // Gives focus directly, so this scene needs no canvas, image or tap position.
        field->StartEditing();
        Input::FeedText(c.typed);
        Frames(1);
        EXPECT_EQ(field->GetText(), c.kept) << "content type " << c.contentType;
    }
    // The log covers all the rounds. The bad value 7 must leave an error that names the field,
    // even though typing still worked.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_contentType"));
}

}  // namespace
