#pragma once
// How much the bar needs one assistant job right now: a function whose last result is kept.

#include <functional>

#include "game/bar/manager/JobType.h"

namespace barkeep {

class NeedabilityCalculator {
public:
    NeedabilityCalculator(std::function<float()> func, JobType job)
        : NeedabilityCalculatorFunc(std::move(func)), Job(job) {}

    float Needability = 0.0f;
    std::function<float()> NeedabilityCalculatorFunc;
    JobType Job = JobType::None;

    void UpdateNeedability() { Needability = NeedabilityCalculatorFunc ? NeedabilityCalculatorFunc() : 0.0f; }
};

}  // namespace barkeep
