/*
 * Turns a target frame rate into successive frame deadlines, remembering only the last one.
 */
#include "FramePacer.h"

namespace app {

FramePacer::Clock::duration FramePacer::PeriodOf(int targetFps) {
    const int fps = targetFps >= 1 && targetFps <= 1000 ? targetFps : 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now, int targetFps) {
    const Clock::duration period = PeriodOf(targetFps);
    const Clock::time_point next = deadline_ + period;
    // With a 16 ms period and a last deadline of 100, now = 110 gives 116, but now = 140 gives
    // 156.
    deadline_ = started_ && next > now - period ? next : now + period;
    started_ = true;
    return deadline_;
}

}  // namespace app
