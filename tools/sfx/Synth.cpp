/*
 * Builds sounds by summing tones and noise into a float buffer, sample by sample. Parts may
 * overlap and go beyond full level while mixing, because Finish sets the level from the loudest
 * sample of the complete mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Phase is counted in turns and its whole part is dropped. The triangle runs from -1 at 0 through
// 1 at 0.5 and back.
float Shape(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;  // softened: a full square is harsh
    }
    return 0.0f;
}

float Envelope(float t, float attack, float decay) {
    // With an attack of zero this branch is not taken, so there is no division by zero.
    if (t < attack) return t / attack;
    return std::exp(-decay * (t - attack));
}

}  // namespace

void Clip::Put(std::size_t at, float v) {
    // Samples past the end are dropped unless wrapping is on; the empty check guards the modulo.
    if (at < mix_.size()) mix_[at] += v;
    else if (wrap_ && !mix_.empty()) mix_[at % mix_.size()] += v;
}

Clip& Clip::Add(const Tone& t) {
    const auto first = static_cast<std::size_t>(t.start * kRate);
    const auto count = static_cast<std::size_t>(t.length * kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float s = static_cast<float>(i) / kRate;
        // Equal times give equal ratios: 220 to 880 Hz passes 440 halfway. Both frequencies must
        // be above zero.
        const double hz = t.fromHz * std::pow(t.toHz / t.fromHz, s / t.length);
        // Adding up the phase keeps the wave continuous while the pitch changes.
        phase += hz / kRate;
        // The last 5 ms fade out so a cut tone does not click.
        const float tail = std::min(1.0f, (t.length - s) / 0.005f);
        Put(first + i, t.gain * Envelope(s, t.attack, t.decay) * tail * Shape(t.wave, phase));
    }
    return *this;
}

Clip& Clip::Add(const Noise& n, std::uint32_t seed) {
    const auto first = static_cast<std::size_t>(n.start * kRate);
    const auto count = static_cast<std::size_t>(n.length * kRate);
    // The share of the distance to the new sample that the filter moves: about 0.33 at 1400 Hz,
    // nearer 1 for higher corners.
    const float alpha = 1.0f - std::exp(-static_cast<float>(kTwoPi) * n.cutoffHz / kRate);
    float low = 0.0f;
    // A zero state would stay zero forever under xorshift.
    std::uint32_t x = seed ? seed : 1u;
    for (std::size_t i = 0; i < count; ++i) {
        x ^= x << 13;  // xorshift: the same noise on every machine
        x ^= x >> 17;
        x ^= x << 5;
        const float white = static_cast<float>(x) / 2147483648.0f - 1.0f;
        low += alpha * (white - low);
        const float s = static_cast<float>(i) / kRate;
        // Swings the gain between 0.2 and 1.
        const float wobble = n.wobbleHz > 0.0f ? 0.6f + 0.4f * std::sin(static_cast<float>(kTwoPi) * n.wobbleHz * s) : 1.0f;
        const float tail = std::min(1.0f, (n.length - s) / 0.005f);
        Put(first + i, n.gain * wobble * tail * Envelope(s, n.attack, n.decay) * low);
    }
    return *this;
}

std::vector<std::int16_t> Clip::Finish(float peak) const {
    float loudest = 0.0f;
    for (float v : mix_) loudest = std::max(loudest, std::abs(v));
    // A silent or empty clip gets scale 0 instead of a division by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<std::int16_t> out(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace sfx
