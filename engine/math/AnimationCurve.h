#pragma once
// A keyframed float curve: cubic Hermite segments between keys, held flat outside them.
// Segments whose tangents both equal the straight-line slope evaluate exactly on that line.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key (value per second)
    float outTangent = 0.0f;  // slope leaving this key; an infinite tangent holds the value (step)
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A flat line at `value` between t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Smooth start and stop (zero tangents) from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Empty curve: 0. One key: its value. Before the first / after the last key: that key's value.
    float Evaluate(float time) const;

    // Inserts keeping keys sorted by time (after existing keys at the same time); returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(std::size_t index);  // out-of-range indices are ignored
    void SetKeys(std::vector<Keyframe> keys);  // sorted stably by time
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t KeyCount() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 for an empty curve).
    float StartTime() const;
    float EndTime() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
