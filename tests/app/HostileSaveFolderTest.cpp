// The real game started on data folders a player's mishaps leave behind: it always starts, says
// what it found in the log, and loses nothing that was saved (what cannot be used is kept in a
// copy next to the file).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "engine/serialize/AssetDatabase.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/utilities/OrderedMap.h"
#include "support/TempDataFolder.h"
#include "support/WriteGate.h"

namespace {

namespace fs = std::filesystem;
namespace File = engine::platform::File;

using session_test::kFrameStep;

app::Options GameOptions(const std::string& dataDir, bool autoplay) {
    return session_test::HeadlessOptions(dataDir, autoplay, 5);
}

int MoneyIn(const std::string& path) {
    return barkeep::DbConnection::Create(path).Download<barkeep::OrderedMap<int>>("wallet")["money"];
}

// A folder played for a while: the wallet holds money, shared.json has a backup one save older.
class HostileSaveFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        played_ = std::make_unique<testing_support::TempDataFolder>("barkeep-hostile-played");
        app::GameSession session(GameOptions(played_->Path(), true));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        session.World().StepFrames(static_cast<int>(90.0f / kFrameStep), kFrameStep);
        std::ostringstream out;
        session.Finish(out);
        savedMoney_ = session.WalletMoney();
    }
    static void TearDownTestSuite() { played_.reset(); }

    static std::string Played(std::string_view name) { return engine::platform::Path::Combine(played_->Path(), name); }

    static std::unique_ptr<testing_support::TempDataFolder> played_;
    static int savedMoney_;
};

std::unique_ptr<testing_support::TempDataFolder> HostileSaveFolderTest::played_;
int HostileSaveFolderTest::savedMoney_ = 0;

TEST_F(HostileSaveFolderTest, TheGameStartsLogsWhatItFoundAndLosesNothingSaved) {
    ASSERT_GT(savedMoney_, 0);
    ASSERT_TRUE(File::Exists(Played("shared.json.bak")));
    const int backupMoney = MoneyIn(Played("shared.json.bak"));
    ASSERT_GT(backupMoney, 0);

    struct Case {
        const char* name;
        std::function<void(const std::string& shared)> spoil;
        const char* logged;
        int money;                  // the wallet the game must start with
        const char* keptCopy;       // a file next to shared.json that must hold the original, or nullptr
        const char* keptText;       // what that copy holds of the original
    };
    // Replaces the stored wallet amount with `value`.
    const auto setMoney = [](const std::string& shared, const std::string& value) {
        std::string text;
        File::ReadAllText(shared, text);
        const size_t at = text.find("\"money\": ");
        const size_t end = text.find_first_of(",\n}", at);
        File::WriteAllText(shared, text.substr(0, at) + "\"money\": " + value + text.substr(end));
    };
    const std::vector<Case> cases = {
        {"missing preferences", [](const std::string& s) { File::DeleteFile((fs::path(s).parent_path() / "prefs.json").string()); },
         "hold no save version code", savedMoney_, nullptr, nullptr},
        {"damaged preferences",
         [](const std::string& s) { File::WriteAllText((fs::path(s).parent_path() / "prefs.json").string(), "{\"f_db"); },
         "prefs.json' is unusable", savedMoney_, nullptr, nullptr},
        {"missing database with a backup", [](const std::string& s) { File::DeleteFile(s); },
         "was missing; restored the backup", backupMoney, nullptr, nullptr},
        {"database nested 100000 deep",
         [](const std::string& s) {
             File::WriteAllText(s, "{\"wallet\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         "is nested deeper than 256 levels", backupMoney, "shared.json.corrupt-", "[[[["},
        {"FIFO in place of the database",
         [](const std::string& s) {
             File::DeleteFile(s);
             ::mkfifo(s.c_str(), 0644);
         },
         "is damaged (it is not a regular file)", backupMoney, nullptr, nullptr},
        {"link to an endless file",
         [](const std::string& s) {
             File::DeleteFile(s);
             fs::create_symlink("/dev/zero", s);
         },
         "is damaged (it is not a regular file)", backupMoney, nullptr, nullptr},
        {"wrong-typed wallet amount", [&](const std::string& s) { setMoney(s, "\"lots\""); }, "kept a copy as", 0,
         "shared.json.unreadable-", "\"lots\""},
        {"overflowing wallet amount", [&](const std::string& s) { setMoney(s, "99999999999"); },
         "is beyond the largest amount", std::numeric_limits<int>::max(), "shared.json.unreadable-", "99999999999"},
        {"saved level not in the build",
         [](const std::string& s) {
             std::string text;
             File::ReadAllText(s, text);
             const std::string key = "\"previouslyPlayedLevel\": ";
             const size_t at = text.find(key) + key.size();
             File::WriteAllText(s, text.substr(0, at) + "99" + text.substr(text.find_first_of(",\n}", at)));
         },
         "names level 99", savedMoney_, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDataFolder folder("barkeep-hostile");
        ASSERT_FALSE(folder.Path().empty());
        fs::copy(played_->Path(), folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string shared = engine::platform::Path::Combine(folder.Path(), "shared.json");
        std::string original;
        File::ReadAllText(shared, original);
        c.spoil(shared);

        engine::ScopedLogCapture log(true);
        app::GameSession session(GameOptions(folder.Path(), false));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        session.World().StepFrames(60, kFrameStep);
        EXPECT_EQ(session.WalletMoney(), c.money);
        EXPECT_TRUE(log.Contains(c.logged));
        std::ostringstream out;
        session.Finish(out);
        EXPECT_NE(out.str().find("scene: S_Level_1"), std::string::npos) << out.str();

        if (c.keptCopy) {
            std::string copy;
            for (const auto& entry : fs::directory_iterator(folder.Path()))
                if (entry.path().filename().string().rfind(c.keptCopy, 0) == 0) copy = entry.path().string();
            ASSERT_FALSE(copy.empty()) << "no " << c.keptCopy << " file";
            std::string kept;
            File::ReadTextFile(copy, kept);
            EXPECT_NE(kept.find(c.keptText), std::string::npos);
        }
        // What the game saved on the way out loads without complaint; the saved level is untouched.
        log.Sink().Clear();
        EXPECT_EQ(MoneyIn(shared), c.money);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        std::string saved;
        File::ReadAllText(shared, saved);
        const bool levelKept = saved.find("\"previouslyPlayedLevel\": 99") != std::string::npos;
        EXPECT_EQ(levelKept, std::string(c.name) == "saved level not in the build");
    }
}

}  // namespace

namespace {

// Quitting while an autosave is still writing (a slow disk) keeps what changed since it began,
// whether the pause was sent by the quit itself or earlier (a window minimised first).
TEST(QuitDuringAutosaveTest, TheLastProgressIsSavedWhenAnAutosaveIsInFlightAtTheEnd) {
    for (const bool pauseAlreadySent : {false, true}) {
        SCOPED_TRACE(pauseAlreadySent ? "paused before" : "paused by the quit");
        testing_support::TempDataFolder folder("barkeep-quit");
        ASSERT_FALSE(folder.Path().empty());
        int expected = 0;
        {
            app::GameSession session(GameOptions(folder.Path(), true));
            std::ostringstream err;
            ASSERT_EQ(session.Start(err), 0) << err.str();
            engine::World& world = session.World();
            world.StepFrames(static_cast<int>(30.0f / kFrameStep), kFrameStep);
            auto* money = dynamic_cast<barkeep::Resource*>(session.Assets().Find("resources/Money.json"));
            ASSERT_NE(money, nullptr);
            barkeep::SaveManager* saves = barkeep::SaveManager::Instance();
            ASSERT_NE(saves, nullptr);
            if (pauseAlreadySent) world.SendApplicationPause(true);
            {
                testing_support::WriteGate gate;
                // Play on until an autosave is writing (held back by the gate), then earn more.
                money->SetAmount(money->Amount() + 1);
                for (int frame = 0; frame < 600 && !saves->IsAsyncSaving(); ++frame) world.StepFrames(1, kFrameStep);
                ASSERT_TRUE(saves->IsAsyncSaving());
                money->SetAmount(money->Amount() + 25);
                expected = money->Amount();
                // The write is let go only now: it is still in flight when the game quits.
                gate.Open();
                std::ostringstream out;
                session.Finish(out, pauseAlreadySent);
            }
        }
        EXPECT_EQ(MoneyIn(engine::platform::Path::Combine(folder.Path(), "shared.json")), expected);
    }
}

}  // namespace
