// The settings database: defaults and saved values, listeners, the frame-rate applier and the
// toggle item of the settings panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "game/framework/settings/FpsSettingApplier.h"
#include "game/framework/settings/UI_SettingsToggleItem.h"

namespace {

using barkeep::SettingsDatabase;

// Drives the settings database through its static calls, in a world that the fixture sets up anew
// for each test. Defaults or a saved file go in first, then MakeManagers creates the objects that
// read them, and only then are values read or set. Listeners that count or record calls show
// whether an operation wrote something. The last two tests add the components that act on
// settings: one turns a switch into a frame rate, the other ties a switch to a toggle on screen.
class SettingsTest : public settings_test::SettingsTestBase {};

TEST_F(SettingsTest, FirstStartHasTheDefaultsAndSavesThemOnlyOnTheNextSavePass) {
    // Replaces the four defaults from SetUp before the database gets the asset, since the exact
    // text searched for below holds these two keys and no others.
    defaults->SetBooleans({{"sound", true}, {"music", false}});
    MakeManagers();
    EXPECT_TRUE(SettingsDatabase::GetBool("sound"));
    EXPECT_FALSE(SettingsDatabase::GetBool("music"));
    // Defaults live in memory until a save pass. An empty text gives npos too, so this does not
    // require the file to exist.
    EXPECT_EQ(SharedFile().find("settings"), std::string::npos);
    barkeep::SaveManager::ForceSave();
    // The match is on exact text, indentation included. The keys come out as music, sound although
    // they were set the other way round.
    EXPECT_NE(SharedFile().find("\"settings\": {\n    \"music\": false,\n    \"sound\": true\n  }"), std::string::npos)
        << SharedFile();
}

TEST_F(SettingsTest, SavedValuesWinAndAnUnknownKeyIsAnErrorWithANeutralAnswer) {
    // Must be written before MakeManagers creates the handler that loads it. It overrides one
    // default, leaves the others out and adds a key that no default names.
    WriteSharedFile(R"({"settings": {"sound": false, "oldSwitch": true}})");
    MakeManagers();
    EXPECT_FALSE(SettingsDatabase::GetBool("sound"));
    EXPECT_TRUE(SettingsDatabase::GetBool("music"));      // not saved: the default
    EXPECT_TRUE(SettingsDatabase::GetBool("oldSwitch"));  // saved only: readable
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    int raised = 0;
    // Registered before the refused write, so raised would show a notification sent by it.
    SettingsDatabase::AddBooleanChangeListener([&](const std::string&, bool) { ++raised; });
    EXPECT_FALSE(SettingsDatabase::GetBool("nope"));
    SettingsDatabase::SetBool("nope", true);
    EXPECT_FALSE(SettingsDatabase::AddBooleanChangeListener("nope", [](bool) {}));
    EXPECT_EQ(raised, 0);
    // One error each from the read, the write and the keyed registration. The last read of this
    // test comes after the count.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boolean setting for key [nope] was not found in database"));
    EXPECT_FALSE(SettingsDatabase::GetBool("nope"));  // a failed write added nothing
}

TEST_F(SettingsTest, EverySetRaisesTheKeysListenersThenTheAnyKeyListenersEvenWithoutAChange) {
    MakeManagers();
    std::vector<std::string> heard;
    const auto keyToken = SettingsDatabase::AddBooleanChangeListener(
        "sound", [&](bool v) { heard.push_back(std::string("sound:") + (v ? "on" : "off")); });
    const auto anyToken = SettingsDatabase::AddBooleanChangeListener(
        [&](const std::string& key, bool v) { heard.push_back("any " + key + ":" + (v ? "on" : "off")); });
    SettingsDatabase::SetBool("sound", false);
    SettingsDatabase::SetBool("sound", true);
    SettingsDatabase::SetBool("sound", true);  // the same value still notifies
    SettingsDatabase::SetBool("music", false);
    // Three sets of sound give two entries each and the set of music gives only the any-key entry:
    // 3 * 2 + 1 = 7.
    EXPECT_EQ(heard, (std::vector<std::string>{"sound:off", "any sound:off", "sound:on", "any sound:on", "sound:on",
                                               "any sound:on", "any music:off"}));
    EXPECT_TRUE(SettingsDatabase::RemoveBooleanChangeListener("sound", keyToken));
    EXPECT_TRUE(SettingsDatabase::RemoveBooleanChangeListener(anyToken));
    heard.clear();
    SettingsDatabase::SetBool("sound", false);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SettingsTest, AChoiceSurvivesARestart) {
    MakeManagers();
    SettingsDatabase::SetBool("vibration", false);
    // The save has to come before Restart, which destroys the managers and then flushes pending
    // writes, so the new world reads a finished file.
    barkeep::SaveManager::SaveBeforeQuit();
    Restart();
    MakeManagers();
    EXPECT_FALSE(SettingsDatabase::GetBool("vibration"));
    EXPECT_TRUE(SettingsDatabase::GetBool("sound"));
}

TEST_F(SettingsTest, TheFrameRateFollowsTheCapSettingFromTheStartOn) {
    MakeManagers();
    Make<barkeep::FpsSettingApplier>("Fps", [](barkeep::FpsSettingApplier& a) { a.SetFpsCapSettingId("fpsCap"); });
    // The target rate is static and could hold a value from earlier, so it is set to 0 to prove
    // that the 60 comes from the applier.
    engine::Time::SetTargetFrameRate(0);
    world->StepFrames(1);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // No frame is stepped from here on: the listener applies the rate inside SetBool.
    SettingsDatabase::SetBool("fpsCap", false);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    SettingsDatabase::SetBool("fpsCap", true);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(SettingsTest, ATogglesItemShowsTheSettingAndWritesOncePerFlipOfThePlayer) {
    MakeManagers();
    SettingsDatabase::SetBool("music", false);
    engine::SceneObject& row = world->CreateObject("Music Row");
    // The row stays off while its parts are added, so the item is not enabled before Setup has
    // given it its toggle, display objects and key.
    row.SetActive(false);
    auto& toggle = row.AddComponent<engine::ui::Toggle>();
    engine::SceneObject& on = world->CreateObject("On", &row.GetTransform());
    engine::SceneObject& off = world->CreateObject("Off", &row.GetTransform());
    auto& item = row.AddComponent<barkeep::UI_SettingsToggleItem>();
    item.Setup(&toggle, &on, &off, "music");

    int writes = 0;
    SettingsDatabase::AddBooleanChangeListener([&](const std::string&, bool) { ++writes; });
    int toggleChanges = 0;
    toggle.OnValueChanged().Subscribe([&](bool) { ++toggleChanges; });
    for (int i = 0; i < 3; ++i) {  // opening and closing the panel writes nothing
        row.SetActive(true);
        row.SetActive(false);
    }
    row.SetActive(true);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    // Showing the stored value must not raise the toggle's event. The item turns that event into a
    // write, so merely opening the panel would set the value.
    EXPECT_EQ(toggleChanges, 0);
    EXPECT_EQ(writes, 0);

    toggle.SetIsOn(true);  // the player's flip
    // The flip travels from toggle to item to database, which notifies its listeners. Exactly one
    // write means the notification does not set off another.
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(SettingsDatabase::GetBool("music"));
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());

    SettingsDatabase::SetBool("music", false);  // changed elsewhere: the display follows
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(off.ActiveSelf());

    row.SetActive(false);
    // The flip and the outside change have both been counted by now, so the counter starts again.
    writes = 0;
    toggle.SetIsOn(true);  // a closed panel writes nothing
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(SettingsDatabase::GetBool("music"));
}

}  // namespace
