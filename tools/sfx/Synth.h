#pragma once
// A tiny additive synthesiser for the game's clips: tones with a pitch glide and an
// attack/decay envelope, and noise bursts through a one-pole low-pass, summed into mono.

#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square };

struct Tone {
    float start;         // seconds into the clip
    float length;        // seconds
    float fromHz, toHz;  // exponential glide over the length
    float gain;
    float attack = 0.005f;  // seconds to full level
    float decay = 8.0f;     // exponential fall per second after the attack
    Wave wave = Wave::Sine;
};

struct Noise {
    float start, length;
    float gain;
    float cutoffHz;  // low-pass corner
    float attack = 0.002f;
    float decay = 12.0f;
    float wobbleHz = 0.0f;  // gain tremolo (a pour's gurgle)
};

class Clip {
public:
    explicit Clip(float seconds) : mix_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
    Clip& Add(const Tone& t);
    Clip& Add(const Noise& n, std::uint32_t seed);
    // Scales the loudest sample to `peak` (0..1) and converts to 16 bits.
    std::vector<std::int16_t> Finish(float peak) const;
    // Music: a sample past the end wraps to the start, so a loop is seamless.
    void SetWrap(bool wrap) { wrap_ = wrap; }

private:
    void Put(std::size_t at, float v);
    std::vector<float> mix_;
    bool wrap_ = false;
};

}  // namespace sfx
