#pragma once
// How the autoplay player weighs the open payment zones: by value per price. A zone that hires
// an assistant is worth kHireValue ordinary purchases (an assistant keeps serving on its own);
// every other zone is worth one. Equal values go to the cheaper zone.

namespace barkeep {

class BasicResourceObjectCollector;

namespace AutoplayHiring {

inline constexpr float kHireValue = 2.0f;

bool IsHiringZone(const BasicResourceObjectCollector& zone);
float ValuePerPrice(const BasicResourceObjectCollector& zone);
// Whether `candidate` is a better use of money than `best` (null `best`: always).
bool Prefers(const BasicResourceObjectCollector& candidate, const BasicResourceObjectCollector* best);

}  // namespace AutoplayHiring
}  // namespace barkeep
