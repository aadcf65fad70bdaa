#include "GameSession.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "EngineSystems.h"
#include "demo/DemoStats.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"
#include "game/bar/autoplay/AutoplayPlayer.h"
#include "game/bar/assistants/HireSummary.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/stats/ProgressTally.h"
#include "game/framework/boot/StartGame.h"
#include "game/framework/debug/DebugTools.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvo/TarvoRunSettings.h"
#include "sdk/tarvometrics/network/TarvometricsApi.h"

namespace app {
namespace {

// The wallet's money, as the game keeps it: the amount on the money kind's asset.
constexpr const char* kMoneyAsset = "resources/Money.json";

std::string ContentRootOf(const Options& o) {
    if (!o.contentRoot.empty()) return o.contentRoot;
    if (const char* env = std::getenv("BARKEEP_CONTENT_DIR"); env && *env) return env;
    return BARKEEP_CONTENT_DIR;
}

}  // namespace

// Counts log lines by level so the summary can say how the run went. Every record reaches it,
// whatever the stderr sink shows.
struct GameSession::LogCounter final : public engine::LogSink {
    void Write(const engine::LogRecord& r) override {
        const int level = static_cast<int>(r.level);
        if (level >= 0 && level < engine::kLogLevelCount) ++counts[level];
    }
    size_t Count(engine::LogLevel level) const { return counts[static_cast<int>(level)]; }
    size_t counts[engine::kLogLevelCount] = {};
};

GameSession::GameSession(const Options& options)
    : options_(options),
      root_(ContentRootOf(options)),
      scene_(options.scene),
      counter_(std::make_shared<LogCounter>()),
      shownBefore_(engine::Log::Stderr().Minimum()) {}

GameSession::~GameSession() {
    // Objects go first (their destroy handlers may still reach the managers), then the scene
    // manager and the content, then the world; the log counter is removed last, so problems
    // while tearing down are still counted somewhere.
    if (world_) world_->DestroyAllObjects();
    tally_.reset();
    progress_.reset();
    scenes_.reset();
    content_.reset();
    assets_.reset();
    world_.reset();
    engine::Log::RemoveSink(counter_);
    engine::Log::Stderr().SetMinimum(shownBefore_);
    barkeep::AutoplayPlayer::SetActiveEverywhere(false);
    barkeep::DebugTools::SetEnabled(false);
}

int GameSession::Start(std::ostream& err) {
    engine::Log::Stderr().SetMinimum(options_.logLevel);
    if (!options_.dataDir.empty()) {
        if (!engine::platform::File::CreateDirectory(options_.dataDir)) {
            err << "barkeep: cannot use the data folder '" << options_.dataDir << "'\n";
            return 2;
        }
        engine::platform::SetPersistentDataPath(options_.dataDir);
    }
    engine::Random::Seed(options_.seed.value_or(1));
    // The publisher SDK asks for consent only where someone can answer.
    Olvar::TarvoSDK::Runtime::Tarvo_::TarvoRunSettings sdk = Olvar::TarvoSDK::Runtime::Tarvo_::GetTarvoRunSettings();
    sdk.canAskUser = !options_.headless && !options_.autoplay;
    sdk.backendUrl = options_.backend;
    sdk.backendCaFile = options_.backendCa;
    Olvar::TarvoSDK::Runtime::Tarvo_::SetTarvoRunSettings(sdk);
    barkeep::AutoplayPlayer::SetActiveEverywhere(options_.autoplay);
    barkeep::DebugTools::SetEnabled(options_.debug);
    engine::Log::AddSink(counter_);

    world_ = std::make_unique<engine::World>();
    InstallEngineSystems(*world_);
    engine::audio::AudioOptions audio;
    audio.output = audioOutput_.value_or(options_.headless ? engine::audio::OutputKind::None
                                                           : engine::audio::OutputKind::Device);
    audio.contentRoot = root_;
    engine::audio::AudioSystem::Install(*world_, audio);
    assets_ = std::make_unique<engine::AssetDatabase>(root_);
    content_ = std::make_unique<engine::Content>(*world_, *assets_);
    demo::Stats().Reset();
    if (scene_.empty()) {
        // The real game: boot scene, first game scene with the persistent managers, then the level.
        scenes_ = std::make_unique<engine::SceneManager>(*world_, *content_, engine::BuildList::Load(*assets_));
        // Every scene the build lists is checked now, not only those this run reaches.
        const auto& entries = scenes_->Build().Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string full = assets_->FullPath(entries[i].path);
            if (!entries[i].path.empty() && !engine::platform::File::Exists(full))
                bootProblems_.Add(std::string(engine::BuildList::kDefaultPath), "/scenes/" + std::to_string(i),
                                  "scene file not found (" + full + ")");
        }
        // Headless runs read scene files on the main thread, so a run's frames do not depend on
        // how fast a worker thread happens to be.
        if (options_.headless) scenes_->SetBackgroundReading(false);
        tally_ = std::make_unique<barkeep::BarTally>();
        progress_ = std::make_unique<barkeep::ProgressTally>();
        if (scenes_->SceneCount() == 0 || !barkeep::StartGame(*scenes_)) {
            err << "barkeep: the game could not boot from the build list under '" << root_ << "'\n";
            ReportContentProblems(err);
            return 3;
        }
        return 0;
    }
    engine::LoadReport report = content_->LoadScene(scene_, 0);
    if (!report.Ok()) {
        err << "barkeep: the scene '" << scene_ << "' under '" << root_ << "' did not load:\n";
        for (const auto& issue : report.Issues()) err << "  " << issue.Text() << "\n";
        return 3;
    }
    return 0;
}

engine::LoadReport GameSession::ContentProblems() const {
    engine::LoadReport all;
    if (scenes_) {
        all.Append(scenes_->Build().Issues());
        all.Append(bootProblems_);
        all.Append(scenes_->LoadFailures());
    }
    if (assets_) all.Append(assets_->Report());
    if (content_) all.Append(content_->Report());  // scenes and templates; repeats asset issues they met
    engine::LoadReport once;
    std::unordered_set<std::string> seen;
    for (const engine::LoadIssue& issue : all.Issues())
        if (seen.insert(issue.Text()).second) once.Append(issue);
    return once;
}

int GameSession::ReportContentProblems(std::ostream& err) const {
    const engine::LoadReport problems = ContentProblems();
    if (problems.Ok()) return 0;
    err << "barkeep: the content under '" << root_ << "' has " << problems.Issues().size() << " load problem"
        << (problems.Issues().size() == 1 ? "" : "s") << ":\n";
    for (const auto& issue : problems.Issues()) err << "  " << issue.Text() << "\n";
    return 3;
}

int GameSession::WalletMoney() const {
    const auto* money = assets_ ? dynamic_cast<const barkeep::Resource*>(assets_->Find(kMoneyAsset)) : nullptr;
    return money ? money->Amount() : 0;
}

void GameSession::RunFrames(int frames, float frameStep) {
    using Olvar::TarvoSDK::Runtime::Tarvo_::Tarvo;
    using Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::TarvometricsApi;
    for (int i = 0; i < frames; ++i) {
        if (Tarvo::HasInstance() && !Tarvo::Instance().SdkInitializationEnded()) TarvometricsApi::WaitUntilIdle(60.0);
        world_->StepFrames(1, frameStep);
    }
}

int GameSession::FrameBudget(float frameStep, int fallback) const {
    if (options_.frames) return *options_.frames;
    if (options_.seconds) {
        // Clamped in double: the command line bounds --seconds, options made in code may not.
        const double frames = std::ceil(*options_.seconds / frameStep - 1e-6);
        if (!(frames > 0.0)) return 0;
        return frames >= static_cast<double>(kMaxFrames) ? kMaxFrames : static_cast<int>(frames);
    }
    return fallback;
}

void GameSession::Finish(std::ostream& out, bool pauseAlreadySent) {
    engine::World& world = *world_;
    if (!pauseAlreadySent) world.SendApplicationPause(true);
    // The last save: waits for an autosave in flight, then writes what is still dirty (the pause
    // may have been sent long before, with frames and autosaves after it).
    if (barkeep::SaveManager::Instance()) barkeep::SaveManager::SaveBeforeQuit();
    engine::platform::FlushAsyncWrites();
    // Analytics posts still on their way get a moment to land.
    Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::TarvometricsApi::WaitUntilIdle(5.0);
    const auto& stats = demo::Stats();
    const std::string what = scenes_ ? "the game" : "'" + scene_ + "'";
    out << "barkeep: ran " << world.Clock().frameCount << " frames, " << world.Clock().time << " game seconds of "
        << what << " (seed " << options_.seed.value_or(1) << ")\n";
    if (scenes_) {
        out << "  scene: " << scenes_->CurrentSceneName() << " (build index " << scenes_->CurrentSceneIndex()
            << "), default database " << barkeep::InternalSaveHandler::DefaultDatabase() << "\n";
        const barkeep::BarCounts& bar = tally_->Counts();
        out << "  bar: customers served " << bar.customersServed << ", left angry " << bar.customersAngry
            << ", left unserved " << bar.customersUnserved << ", drinks delivered " << bar.drinksDelivered
            << ", glasses washed " << bar.glassesWashed << ", first drink at "
            << (bar.firstDrinkTime < 0.0 ? std::string("-") : std::to_string(std::lround(bar.firstDrinkTime)) + " s")
            << "\n"
            << "  toilets: visits " << bar.toiletVisits << ", cleaned " << bar.toiletsCleaned << "\n"
            << "  anger: fights " << bar.fights << ", slaps " << bar.slaps << ", tables broken " << bar.tablesBroken
            << ", repaired " << bar.tablesRepaired << "\n"
            << "  money: earned " << bar.moneyEarned << ", paid " << bar.moneyPaid << ", in the wallet " << WalletMoney()
            << "\n";
        const std::vector<barkeep::BarPurchase>& bought = tally_->Purchases();
        out << "  bought:";
        if (bought.empty()) out << " nothing";
        for (size_t i = 0; i < bought.size(); ++i) {
            const long seconds = std::lround(bought[i].gameTime);
            out << (i ? ", " : " ") << bought[i].id << " at " << seconds / 60 << ':' << (seconds % 60 < 10 ? "0" : "")
                << seconds % 60;
        }
        out << "\n";
        out << "  upgraded: " << barkeep::FormatTimedPurchases(tally_->Upgrades()) << "\n";
        barkeep::WriteHiresLine(out, bought);
        out << "  " << progress_->Summary() << "\n";
    } else {
        out << "  glasses poured: " << stats.spawned << ", cleared: " << stats.cleared << ", spinner turned "
            << static_cast<long>(stats.spinnerDegrees) << " degrees\n";
    }
    out << "  objects alive at the end: " << world.ObjectCount() << "\n"
        << "  log: " << counter_->Count(engine::LogLevel::Warning) << " warnings, "
        << counter_->Count(engine::LogLevel::Error) << " errors\n";
}

}  // namespace app
