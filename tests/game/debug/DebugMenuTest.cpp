// The debug menu as the game ships it (content/debug): hidden unless the debug tools are on, the
// game speed field, one wallet row per resource kind with its amount text kept in the
// preferences, and the tap gesture that shows the tools in a shipped run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextInput.h"
#include "game/framework/debug/DebugTapGesture.h"
#include "game/framework/debug/DebugTools.h"
#include "game/framework/debug/Debug_MenuSaveData.h"
#include "game/framework/debug/Debug_UI_Menu.h"
#include "game/framework/debug/Debug_UI_ResourceView.h"
#include "game/framework/resources/Resource.h"
#include "game/levels/LevelsFixture.h"

namespace {

using barkeep::DebugTools::SetEnabled;
using engine::platform::Preferences;

// Runs the shipped menu template in a world of its own and reaches its parts by object name and
// asset path. Renaming an object in the content therefore breaks these tests even when the code is
// unchanged.
class DebugMenuTest : public levels_tests::DataFolderTest {
protected:
    // The order matters: the content refers to the world and the assets, so both are declared
    // before it and destroyed after it.
    engine::World world;
    engine::AssetDatabase assets{levels_tests::GameContentRoot()};
    engine::Content content{world, assets};

    void SetUp() override {
        DataFolderTest::SetUp();
        // Screen and input state is shared by the whole process, so it is reset here to keep an
        // earlier test's pointer or screen size out of this one.
        engine::ui::Screen::Reset();
        engine::ui::Input::Reset();
    }
    void TearDown() override {
        // The objects go first, so switching the tools off afterwards finds no menu of this test.
        // The switch is shared by the process, and other tests count on starting with it off.
        world.DestroyAllObjects();
        SetEnabled(false);
        engine::ui::Input::Reset();
        DataFolderTest::TearDown();
    }

    // A handle and not a pointer, so ToolsAgain can tell whether there is still an old copy to
    // destroy.
    engine::Handle<engine::SceneObject> tools_;

    // Makes one copy of the template and steps a frame so its components start. Anything the menu
    // reads at its start, such as stored texts or the time scale, has to be set before this call.
    engine::SceneObject& Tools() {
        const engine::Template* templ = content.LoadTemplate("debug/DebugTools.template.json");
        EXPECT_NE(templ, nullptr);
        engine::SceneObject* copy = engine::Instantiate(*templ);
        EXPECT_NE(copy, nullptr);
        tools_ = copy;
        world.StepFrames(1);
        return *copy;
    }
    // The next level's menu: the tools go with the old scene and come again.
    engine::SceneObject& ToolsAgain() {
        // Destroyed at once and not at the end of the frame, since the lookups by name could
        // otherwise still find the old menu's objects. On a first call there is no old copy and
        // this is skipped.
        if (engine::SceneObject* old = tools_.Get()) world.DestroyImmediate(*old);
        return Tools();
    }
    // Finds inactive objects too, which the tests of the hidden menu depend on.
    engine::SceneObject& Find(std::string_view name) {
        engine::SceneObject* o = world.FindObjectByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    barkeep::Debug_UI_Menu& Menu() { return *Find("Debug Menu").GetComponent<barkeep::Debug_UI_Menu>(); }
    engine::ui::TextInput& Speed() { return *Find("Speed Field").GetComponent<engine::ui::TextInput>(); }
    // The row's object is named after the resource id, so "money" looks for "Resource Row money".
    barkeep::Debug_UI_ResourceView& Row(std::string_view id) {
        return *Find("Resource Row " + std::string(id)).GetComponent<barkeep::Debug_UI_ResourceView>();
    }
    // The rows change this same loaded asset, so a test sees the effect of a button directly in
    // its amount.
    barkeep::Resource& Money() { return *assets.Load<barkeep::Resource>("resources/Money.json"); }
    // Reads the stored text itself and not the menu's state. Missing or unreadable text gives the
    // same result as empty data, so a lookup with at() then throws and fails the test.
    barkeep::Debug_MenuSaveData Saved() const {
        std::optional<std::string> text = Preferences().GetString(barkeep::Debug_UI_Menu::PLAYER_PREFS_KEY);
        return text ? barkeep::Debug_MenuSaveData::FromJson(*text).value_or(barkeep::Debug_MenuSaveData{})
                    : barkeep::Debug_MenuSaveData{};
    }
};

TEST_F(DebugMenuTest, AShippedRunHidesTheToolsUntilTheyAreSwitchedOn) {
    engine::SceneObject& tools = Tools();
    EXPECT_TRUE(tools.ActiveInHierarchy());
    EXPECT_FALSE(Find("Debug Bar").ActiveSelf());
    EXPECT_FALSE(Find("Debug Menu").ActiveSelf());
    // The search by type passes over the inactive menu, while Find above still reaches its object
    // by name.
    EXPECT_EQ(world.FindFirst<barkeep::Debug_UI_Menu>(), nullptr) << "nothing of the menu runs while hidden";

    // No frame is stepped between the switch and the checks, so the objects have to follow it at
    // once.
    SetEnabled(true);
    EXPECT_TRUE(Find("Debug Bar").ActiveInHierarchy());
    EXPECT_TRUE(Find("Debug Menu").ActiveInHierarchy());
    SetEnabled(false);
    EXPECT_FALSE(Find("Debug Bar").ActiveSelf());
}

TEST_F(DebugMenuTest, FiveQuickTapsAtTheTopCentreSwitchTheToolsOn) {
    Tools();
    const glm::vec2 screen = engine::ui::Screen::Size();
    // The height counts from the bottom of the screen, so 0.97 lies just below the top edge.
    const glm::vec2 topCentre{screen.x * 0.5f, screen.y * 0.97f};
    // Press and release each get a frame of their own, so the gesture sees both and not just the
    // final state.
    auto tap = [&](glm::vec2 p) {
        engine::ui::Input::FeedPointer(engine::ui::PointerAction::Down, 0, p);
        world.StepFrames(1);
        engine::ui::Input::FeedPointer(engine::ui::PointerAction::Up, 0, p);
        world.StepFrames(1);
    };
    // Eight taps land on the right spot in all, but the one elsewhere splits them into four and
    // four, so five in a row are not reached.
    for (int i = 0; i < 4; ++i) tap(topCentre);
    tap(screen * 0.5f);  // a tap elsewhere starts the count again
    for (int i = 0; i < 4; ++i) tap(topCentre);
    EXPECT_FALSE(barkeep::DebugTools::Enabled());
    world.StepSeconds(3.5f);  // too slow: the count starts again
    // Without the time limit this tap would be the fifth after the four above. As the pause ended
    // that count, it is the first of a new one.
    tap(topCentre);
    EXPECT_FALSE(barkeep::DebugTools::Enabled());
    // Four more make five with the tap above.
    for (int i = 0; i < 4; ++i) tap(topCentre);
    EXPECT_TRUE(barkeep::DebugTools::Enabled());
    EXPECT_TRUE(Find("Debug Menu").ActiveInHierarchy());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "switched on by the tap gesture"));
}

TEST_F(DebugMenuTest, TheSpeedFieldSetsTheGameSpeedAndTheButtonAddsOne) {
    SetEnabled(true);
    // Set before the menu is made, because the field shows the current speed when it starts.
    engine::Time::SetTimeScale(1.0f);
    Tools();
    EXPECT_EQ(Speed().GetText(), "1");
    Speed().SetText("2");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    Menu().IncrementTimeScale();
    EXPECT_EQ(Speed().GetText(), "3");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f);
    Speed().SetText("0.5");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);

    Speed().SetText("fast");  // not a number: the speed stays, and so does the button
    Menu().IncrementTimeScale();
    EXPECT_EQ(Speed().GetText(), "fast");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);

    // This is a valid number, unlike the text before it, so it is taken and held at the upper
    // limit of 100.
    Speed().SetText("1e9");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), barkeep::Debug_UI_Menu::kMaxTimeScale);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept within 0 to 100"));
    // The time scale is shared by the process and would otherwise carry over into later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DebugMenuTest, WalletRowsAddRemoveAndZeroAndRememberTheirText) {
    SetEnabled(true);
    // The amounts below are absolute, so the wallet has to start from a known 0.
    Money().InitializeValue(0);
    Tools();
    ASSERT_EQ(Menu().Rows().size(), 2u) << "money and experience";
    // Valid until ToolsAgain destroys this menu, which is why the rows are looked up again
    // afterwards.
    barkeep::Debug_UI_ResourceView& money = Row("money");
    EXPECT_EQ(money.AmountInput()->GetText(), "100");
    EXPECT_EQ(Find("Resource Row money").GetComponentInChildren<engine::ui::Image>()->Sprite(), Money().Icon());
    // The default texts are stored as soon as the menu starts, before anyone edits a field.
    EXPECT_EQ(Saved().ResourcesAddAmounts, (std::map<std::string, std::string, std::less<>>{
                                               {"experience", "100"}, {"money", "100"}}));

    // One entry is a text for the field, the button to press and the wallet's amount afterwards.
    struct Step {
        const char* text;
        void (barkeep::Debug_UI_ResourceView::*action)();
        int expected;
    };
    using V = barkeep::Debug_UI_ResourceView;
    // The amounts build on one another, so the order matters: 100 + 25 - 40 = 85, and taking 1000
    // stops at 0. Text that is not a whole number changes nothing. Adding 5 to the largest int
    // stays there instead of wrapping round, and adding -10 then gives 2147483637. The last entry
    // goes to 0 whatever the text says.
    const Step steps[] = {
        {"100", &V::AddResource, 100},      {"25", &V::AddResource, 125},    {"40", &V::RemoveResource, 85},
        {"1000", &V::RemoveResource, 0},    {"x7", &V::AddResource, 0},      {"", &V::AddResource, 0},
        {"2147483647", &V::AddResource, 2147483647}, {"5", &V::AddResource, 2147483647},
        {"-10", &V::AddResource, 2147483637}, {"12.5", &V::RemoveResource, 2147483637},
        {"1", &V::NullifyResourceAmount, 0},
    };
    for (const Step& s : steps) {
        money.AmountInput()->SetText(s.text);
        (money.*s.action)();
        EXPECT_EQ(Money().Amount(), s.expected) << "'" << s.text << "'";
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'x7' is not a whole number"));
    EXPECT_EQ(Saved().ResourcesAddAmounts.at("money"), "1") << "every change of the field is saved";

    // A second menu (the next level) reads the texts back.
    ToolsAgain();
    EXPECT_EQ(Row("money").AmountInput()->GetText(), "1");
    // This field was not edited, so it still has its default.
    EXPECT_EQ(Row("experience").AmountInput()->GetText(), "100");
}

TEST_F(DebugMenuTest, UnreadableMenuDataStartsFromTheDefaults) {
    struct Case {
        const char* stored;
        const char* logged;
    };
    // The damage moves inwards from case to case: the whole text, then the one field, then a
    // single entry. In the last case money is a number and not a string, so it falls back to 100
    // while its neighbour can be kept.
    const Case cases[] = {
        {"not json", "is not a JSON object"},
        {R"({"ResourcesAddAmounts": 5})", "no \"ResourcesAddAmounts\" object"},
        {R"({"ResourcesAddAmounts": {"money": 5, "experience": "7"}})", "were not short strings"},
    };
    SetEnabled(true);
    for (const Case& c : cases) {
        // Stored before the menu is made again, since the texts are read when it starts.
        ASSERT_TRUE(Preferences().SetString(barkeep::Debug_UI_Menu::PLAYER_PREFS_KEY, c.stored));
        ToolsAgain();
        EXPECT_TRUE(log.Contains(c.logged)) << c.stored;
        EXPECT_EQ(Row("money").AmountInput()->GetText(), "100") << c.stored;
        EXPECT_EQ(Saved().ResourcesAddAmounts.at("money"), "100") << "the defaults are saved over it";
    }
    // Checked after the loop because only the last case holds a readable entry.
    EXPECT_EQ(Row("experience").AmountInput()->GetText(), "7") << "what could be read is kept";
}

}  // namespace
