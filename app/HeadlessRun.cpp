#include "HeadlessRun.h"

#include <ostream>

#include "GameSession.h"
#include "engine/core/World.h"

namespace app {
namespace {
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr int kDefaultFrames = 600;  // ten seconds
}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    GameSession session(options);
    if (int code = session.Start(err)) return code;
    session.World().StepFrames(session.FrameBudget(kFrameStep, kDefaultFrames), kFrameStep);
    session.Finish(out);
    return 0;
}

}  // namespace app
