/*
 * Runs one whole session without a window: start, a fixed number of frames, the summary, then the
 * autoplay trips if asked for. The exit code comes from the start when that fails, otherwise from
 * the content check at the end.
 */
#include "HeadlessRun.h"

#include <ostream>

#include "GameSession.h"
#include "engine/core/World.h"
#include "game/bar/autoplay/AutoplayPlayer.h"

namespace app {
namespace {
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr int kDefaultFrames = 600;  // ten seconds
}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    GameSession session(options);
    if (int code = session.Start(err)) return code;
    // The budget and the run must use the same step, or --seconds would cover a different game
    // time: 2.5 seconds give 150 frames.
    session.RunFrames(session.FrameBudget(kFrameStep, kDefaultFrames), kFrameStep);
    session.Finish(out);
    if (options.autoplay) {
        using Goal = barkeep::AutoplayPlayer::Goal;
        const auto& tally = barkeep::AutoplayPlayer::Arrivals();
        out << "  autoplay trips:";
        for (Goal g : {Goal::FetchEmptyGlasses, Goal::FillMachine, Goal::TakeFullGlasses, Goal::ServeTable,
                       Goal::CollectMoney, Goal::ClearTable, Goal::Dishwasher, Goal::TrashBin, Goal::PayZone,
                       Goal::BuyUpgrade, Goal::CleanToilet, Goal::SlapAngry, Goal::RepairTable, Goal::FollowPointer}) {
            out << ' ' << barkeep::AutoplayPlayer::GoalName(g) << ' ' << tally.arrivals[static_cast<int>(g)] << ',';
        }
        out << " last goal " << barkeep::AutoplayPlayer::GoalName(static_cast<Goal>(tally.lastGoal)) << " at ("
            << tally.lastPosition.x << ", " << tally.lastPosition.z << ") heading for (" << tally.lastTarget.x << ", " << tally.lastTarget.z << ") steering (" << tally.lastSteering.x << ", " << tally.lastSteering.y << ")\n";
    }
    // Comes last so that load problems met while the frames ran also count towards the exit code.
    return session.ReportContentProblems(err);
}

}  // namespace app
