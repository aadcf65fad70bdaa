#pragma once
// What every run of the game shares, with or without a window: the data folder, the random seed,
// log counting, the world with its engine systems, the content and the scene, and the summary
// printed at the end.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/serialize/LoadReport.h"

namespace engine {
class World;
class AssetDatabase;
class Content;
class SceneManager;
}  // namespace engine

namespace barkeep {
class BarTally;
class ProgressTally;
}

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sets the log level shown on stderr (until the session ends), prepares the data folder, seeds the random generator, makes the world with its engine
    // systems and starts the game: the boot scene of the build list, or the one scene named by
    // --scene. Returns 0, or the exit code after printing why to `err`.
    int Start(std::ostream& err);

    // The sound output Start installs: none for headless runs (no device is opened), else the
    // machine's sound card. Tests set a loopback output before Start to hear the game.
    void SetAudioOutput(engine::audio::OutputKind output) { audioOutput_ = output; }

    engine::World& World() { return *world_; }
    // The content's data assets (the wallet's resources among them); valid after Start.
    engine::AssetDatabase& Assets() { return *assets_; }
    const std::string& ContentRoot() const { return root_; }
    // The scene file given with --scene; empty when the game boots through the build list.
    const std::string& ScenePath() const { return scene_; }

    // What the bar saw since the game started; null when a single scene runs.
    const barkeep::BarTally* Tally() const { return tally_.get(); }
    const barkeep::ProgressTally* Progress() const { return progress_.get(); }
    // The money in the wallet now (0 before the game has loaded it).
    int WalletMoney() const;

    // Runs frames on the virtual clock. While the publisher SDK starts, each frame first waits
    // (in wall time, bounded by the requests' timeouts) for its backend requests, so they take
    // no virtual time: a headless run with a backend boots in the frames of one without, plus
    // one per request (its routine resumes on the next frame), however slow the backend is.
    void RunFrames(int frames, float frameStep);

    // Frames to run at `frameStep` seconds each: --frames, --seconds, else `fallback`.
    int FrameBudget(float frameStep, int fallback) const;

    // Load problems of the content seen so far, each once: the build list and its scene files,
    // scene files that could not be read, and problems inside scenes, templates and assets, with
    // file and JSON path. Prints them to `err` and returns 3 when there are any, else 0; a run
    // calls it at its end, so broken content never exits 0.
    int ReportContentProblems(std::ostream& err) const;

    // Pauses the game as a desktop host does before the process goes (unless that was already
    // sent), waits for pending writes and prints the summary: frames, scene, what the bar saw
    // (customers served and gone unserved, drinks, money earned and in the wallet, glasses
    // washed), objects alive and the log's warnings and errors.
    void Finish(std::ostream& out, bool pauseAlreadySent = false);

private:
    struct LogCounter;
    engine::LoadReport ContentProblems() const;
    Options options_;
    std::optional<engine::audio::OutputKind> audioOutput_;
    std::string root_;
    std::string scene_;
    std::shared_ptr<LogCounter> counter_;
    engine::LogLevel shownBefore_;  // the stderr log's level before Start set --log-level; restored at the end
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::unique_ptr<engine::Content> content_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::unique_ptr<barkeep::BarTally> tally_;  // counts the bar while the real game runs
    std::unique_ptr<barkeep::ProgressTally> progress_;  // quests and player levels, likewise
    engine::LoadReport bootProblems_;           // scene files of the build list that are missing
};

}  // namespace app
