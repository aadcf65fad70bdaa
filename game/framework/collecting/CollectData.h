#pragma once
// The paying state of one payer in a single-resource collector.

namespace barkeep {

struct CollectData {
    float RemainingTime = 0.0f;  // seconds until the payer's next object
    float TotalTime = 0.0f;      // paying time so far: the argument of the value curve
};

// Non-template helpers of the collectors.
namespace collecting_detail {
// The nearest integer, ties to the even one; clamped to the int range (NaN gives 0).
int RoundHalfToEven(float value);
}  // namespace collecting_detail

}  // namespace barkeep
