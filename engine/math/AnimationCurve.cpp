#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool KeyTimeLess(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Hermite between two keys written as the straight line plus corrections for how far each
// tangent departs from the line's slope. When both tangents equal the slope the corrections
// are exactly zero and the result is the plain linear interpolation.
float Segment(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float dv = k1.value - k0.value;
    const float slope = dv / dt;
    const float line = k0.value + slope * (time - k0.time);
    const float e0 = (k0.outTangent - slope) * dt;  // start tangent excess, scaled to the segment
    const float e1 = (k1.inTangent - slope) * dt;   // end tangent excess
    const float r = 1.0f - s;
    return line + e0 * s * r * r - e1 * s * s * r;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || !(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment is [it - 1, it].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, KeyTimeLess);
    return Segment(*(it - 1), *it, time);
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key, KeyTimeLess);
    it = keys_.insert(it, key);
    return static_cast<size_t>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), KeyTimeLess);
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float AnimationCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

}  // namespace engine
