// The window loop's pacing: deadlines one period apart at the target rate, a fresh cadence after
// a stall, and 60 for a rate that makes no sense.

#include <gtest/gtest.h>

#include <chrono>

#include "FramePacer.h"

namespace {

using app::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacerTest, DeadlinesKeepTheTargetCadenceAndRestartAfterAStall) {
    FramePacer pacer;
    const FramePacer::Clock::time_point t0{std::chrono::seconds(100)};
    const auto period30 = FramePacer::PeriodOf(30);
    EXPECT_NEAR(std::chrono::duration<double>(period30).count(), 1.0 / 30.0, 1e-9);
    auto d1 = pacer.NextDeadline(t0 + milliseconds(5), 30);
    EXPECT_EQ(d1, t0 + milliseconds(5) + period30);
    // A frame that ended early or a little late keeps the cadence.
    EXPECT_EQ(pacer.NextDeadline(d1 + milliseconds(2), 30), d1 + period30);
    EXPECT_EQ(pacer.NextDeadline(d1 + period30 + milliseconds(10), 30), d1 + 2 * period30);
    // Switching to 60 shortens the next period at once.
    const auto d4 = pacer.NextDeadline(d1 + 2 * period30, 60);
    EXPECT_EQ(d4, d1 + 2 * period30 + FramePacer::PeriodOf(60));
    // A stall of half a second does not make the loop rush: the cadence starts again from now.
    const auto late = d4 + milliseconds(500);
    EXPECT_EQ(pacer.NextDeadline(late, 60), late + FramePacer::PeriodOf(60));
}

TEST(FramePacerTest, RatesOutsideTheRangeAreSixty) {
    for (int fps : {0, -1, 1001}) EXPECT_EQ(FramePacer::PeriodOf(fps), FramePacer::PeriodOf(60)) << fps;
    EXPECT_EQ(FramePacer::PeriodOf(1), std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)));
}

}  // namespace
