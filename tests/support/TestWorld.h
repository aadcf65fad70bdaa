#pragma once
// A fresh world per test, with log capture so tests can assert on logged lines.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
    engine::World world;

    void Frames(int n, float step = 1.0f / 60.0f) { world.StepFrames(n, step); }
};

}  // namespace testing_support
