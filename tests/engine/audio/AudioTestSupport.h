#pragma once
// Clips made in code and loopback rendering for the audio tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace audio_test {

inline constexpr int kRate = 48000;

// A sine tone at `hz`, full scale `amplitude` (0..1).
inline std::shared_ptr<engine::audio::AudioClip> Tone(double seconds, double hz = 440.0, double amplitude = 0.5,
                                                      int rate = 22050) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(6.283185307179586 * hz * i / rate)));
    return engine::audio::AudioClip::FromSamples("tone", rate, 1, std::move(samples));
}

// The loudest absolute sample of the next `seconds` of output.
inline float RenderPeak(engine::audio::AudioSystem& system, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * system.SampleRate()) * 2);
    if (!system.Render(out)) return -1.0f;
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    return peak;
}

inline engine::audio::AudioOptions Loopback(int maxVoices = 32) {
    engine::audio::AudioOptions o;
    o.output = engine::audio::OutputKind::Loopback;
    o.loopbackRate = kRate;
    o.maxVoices = maxVoices;
    return o;
}

}  // namespace audio_test
