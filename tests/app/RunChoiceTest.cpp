// What the executable runs for what was asked and the display it finds: without a usable
// display a run is exactly the headless run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CommandLine.h"
#include "Display.h"
#include "HeadlessRun.h"
#include "RunChoice.h"
#include "support/TempDataFolder.h"

namespace {

// Passed to ChooseRun as a function, not as a result, so ChooseRun decides whether the display is
// looked at.
app::DisplayCheck NoDisplay() { return {false, "neither DISPLAY nor WAYLAND_DISPLAY is set"}; }
app::DisplayCheck GoodDisplay() { return {true, ""}; }

// EXPECT, not ASSERT: GoogleTest's ASSERT macros return without a value, which cannot compile in a
// function that returns options. A bad argument list is therefore recorded as a failure and the
// test goes on with the options it got.
app::Options Parse(const std::vector<std::string>& args) {
    app::ParseResult r = app::ParseCommandLine(args);
    EXPECT_EQ(r.error, "");
    return r.options;
}

TEST(RunChoiceTest, WithoutADisplayTheRunUsesTheHeadlessOptions) {
    // No inner list may be empty, because args[0] labels the failures below.
    const std::vector<std::vector<std::string>> asked = {
        {"--autoplay", "--seconds", "20"},
        {"--frames", "30", "--seed", "4", "--quiet"},
        {"--portrait", "--scene", "demo/demo.scene.json"},
    };
    for (const auto& args : asked) {
        // Both runs get the same failed probe, so the added flag is the one difference between
        // them.
        std::vector<std::string> headlessArgs = args;
        headlessArgs.push_back("--headless");
        const app::RunChoice fallback = app::ChooseRun(Parse(args), NoDisplay);
        const app::RunChoice headless = app::ChooseRun(Parse(headlessArgs), NoDisplay);
        EXPECT_EQ(fallback.mode, app::RunChoice::Mode::Headless) << args[0];
        EXPECT_TRUE(fallback.options == headless.options) << args[0];
        EXPECT_NE(fallback.notice.find("no display: running headless"), std::string::npos) << fallback.notice;
        EXPECT_EQ(headless.notice, "");  // asked for: nothing to say
    }
}

TEST(RunChoiceTest, ADisplayGivesTheWindowAndAScreenshotNeedsOne) {
    const app::RunChoice window = app::ChooseRun(Parse({"--frames", "5"}), GoodDisplay);
    EXPECT_EQ(window.mode, app::RunChoice::Mode::Window);
    EXPECT_FALSE(window.options.headless);
    EXPECT_EQ(window.notice, "");

    // The same probe failure that falls back to headless above refuses the run here, with an exit
    // code of its own and a notice naming the option.
    const app::RunChoice shot = app::ChooseRun(Parse({"--screenshot", "a.png"}), NoDisplay);
    EXPECT_EQ(shot.mode, app::RunChoice::Mode::Refuse);
    EXPECT_EQ(shot.exitCode, 4);
    EXPECT_NE(shot.notice.find("--screenshot needs a display"), std::string::npos);

    bool asked = false;
    // The comma expression sets the flag first and then yields the DisplayCheck, so the lambda
    // still has the probe's return type while recording that it was called.
    const app::RunChoice headless =
        app::ChooseRun(Parse({"--headless"}), [&] { return asked = true, GoodDisplay(); });
    EXPECT_EQ(headless.mode, app::RunChoice::Mode::Headless);
    EXPECT_FALSE(asked);  // --headless never probes the display
}

TEST(RunChoiceTest, OnlyDesktopVideoDriversCountAsADisplay) {
    struct Case {
        const char* driver;
        bool windowing;
    };
    const Case cases[] = {{"x11", true},      {"wayland", true}, {"offscreen", false},
                          {"dummy", false},   {"KMSDRM", false}, {"evdev", false},
                          {"", false}};
    // An empty driver name is expected to count as no display, like the drivers without a desktop.
    for (const auto& c : cases) EXPECT_EQ(app::IsWindowingVideoDriver(c.driver), c.windowing) << c.driver;
}

// The real boot, twice in process: the fallback's summary is the --headless summary (the fallback
// once read scene files on a worker thread that its fast frames outran: it never left the boot).
TEST(RunChoiceTest, TheFallbackRunsTheSameFramesAndSummaryAsHeadless) {
    // Each call makes its own data folder, so nothing the first run saves can change the second.
    // The arguments are taken by value because the folder option is appended to them.
    auto run = [](std::vector<std::string> args) {
        testing_support::TempDataFolder folder("barkeep-fallback");
        EXPECT_FALSE(folder.Path().empty());
        args.insert(args.end(), {"--data-dir", folder.Path()});
        const app::RunChoice choice = app::ChooseRun(Parse(args), NoDisplay);
        std::ostringstream out, err;
        EXPECT_EQ(app::RunHeadless(choice.options, out, err), 0) << err.str();
        return out.str();
    };
    const std::string fallback = run({"--autoplay", "--seconds", "20", "--seed", "5"});
    const std::string headless = run({"--autoplay", "--seconds", "20", "--seed", "5", "--headless"});
    EXPECT_EQ(fallback, headless);
    // Equal summaries alone would also pass for two runs that both stayed in the boot, so these
    // checks require that the level was reached and that at least one drink was delivered.
    EXPECT_NE(fallback.find("scene: S_Level_1"), std::string::npos) << fallback;
    EXPECT_NE(fallback.find("drinks delivered"), std::string::npos) << fallback;
    EXPECT_EQ(fallback.find("drinks delivered 0,"), std::string::npos) << fallback;
}

}  // namespace
