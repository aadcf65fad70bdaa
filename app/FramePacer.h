#pragma once
// Paces the window loop to the game's target frame rate (60, or 30 with the frame-rate cap off).
// Each frame gets a deadline one period after the previous deadline, so short and long frames
// even out; a loop that has fallen more than a period behind (a stall) starts a fresh cadence
// from now instead of rushing to catch up. Rates outside 1 to 1000 are read as 60.

#include <chrono>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static Clock::duration PeriodOf(int targetFps);
    // The moment the frame that ends at `now` should give way to the next one.
    Clock::time_point NextDeadline(Clock::time_point now, int targetFps);

private:
    Clock::time_point deadline_{};
    bool started_ = false;
};

}  // namespace app
