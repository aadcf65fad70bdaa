// sfx OUT_DIR: writes every clip of the game as a 22.05 kHz mono WAVE file into OUT_DIR.
// The game ships the output under content/audio/clips/; a test checks they still match.

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"
#include "engine/audio/AudioClip.h"

namespace {

using sfx::Clip;
using sfx::Noise;
using sfx::Tone;
using sfx::Wave;

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr float C3 = 130.81f, E3 = 164.81f, F3 = 174.61f, G3 = 196.00f, A3 = 220.00f;
constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.00f, A4 = 440.00f, B4 = 493.88f;
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.50f, E6 = 1318.51f;

// A glass: a few inharmonic partials ringing out.
Clip GlassClink(float base, float seconds) {
    Clip c(seconds);
    c.Add(Tone{0.0f, seconds, base, base, 1.0f, 0.001f, 14.0f});
    c.Add(Tone{0.0f, seconds, base * 1.52f, base * 1.52f, 0.6f, 0.001f, 18.0f});
    c.Add(Tone{0.0f, seconds, base * 2.13f, base * 2.13f, 0.35f, 0.001f, 24.0f});
    c.Add(Noise{0.0f, 0.02f, 0.3f, 6000.0f, 0.0005f, 150.0f}, 7);  // the tap
    return c;
}

struct Recipe {
    const char* file;
    float peak;
    std::function<Clip()> make;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        // Picking something up: a short rising blip.
        {"pickup.wav", 0.7f, [] { return Clip(0.12f).Add(Tone{0.0f, 0.12f, 520.0f, 880.0f, 1.0f, 0.004f, 18.0f, Wave::Triangle}); }},
        // A glass onto the tray, and a glass handed over (lower, softer).
        {"glass_take.wav", 0.6f, [] { return GlassClink(2350.0f, 0.35f); }},
        {"glass_give.wav", 0.5f, [] { return GlassClink(1760.0f, 0.3f); }},
        // Coins: two bright notes, the second a fourth up.
        {"money_pick.wav", 0.65f, [] {
             return Clip(0.28f)
                 .Add(Tone{0.0f, 0.08f, B5, B5, 0.8f, 0.002f, 10.0f, Wave::Square})
                 .Add(Tone{0.06f, 0.22f, E6, E6, 1.0f, 0.002f, 12.0f, Wave::Square});
         }},
        // Pouring: gurgling filtered noise.
        {"pour.wav", 0.5f, [] {
             return Clip(0.9f).Add(Noise{0.0f, 0.9f, 1.0f, 1400.0f, 0.08f, 1.5f, 9.0f}, 21);
         }},
        // A door: a creak gliding down, then the thud of it closing.
        {"door.wav", 0.7f, [] {
             return Clip(0.7f)
                 .Add(Tone{0.0f, 0.45f, 420.0f, 260.0f, 0.35f, 0.05f, 2.0f, Wave::Triangle})
                 .Add(Tone{0.45f, 0.25f, 90.0f, 55.0f, 1.0f, 0.003f, 16.0f})
                 .Add(Noise{0.45f, 0.12f, 0.5f, 700.0f, 0.002f, 30.0f}, 5);
         }},
        // A slap: a bright crack of noise over a body hit.
        {"slap.wav", 0.8f, [] {
             return Clip(0.2f)
                 .Add(Noise{0.0f, 0.2f, 1.0f, 5000.0f, 0.001f, 40.0f}, 13)
                 .Add(Tone{0.0f, 0.12f, 180.0f, 110.0f, 0.6f, 0.002f, 30.0f});
         }},
        // A table breaking: a crash of low noise and a heavy thump.
        {"table_broke.wav", 0.85f, [] {
             return Clip(0.8f)
                 .Add(Noise{0.0f, 0.8f, 1.0f, 1800.0f, 0.002f, 6.0f}, 3)
                 .Add(Tone{0.0f, 0.4f, 110.0f, 45.0f, 0.9f, 0.002f, 9.0f})
                 .Add(Noise{0.12f, 0.3f, 0.5f, 4000.0f, 0.002f, 14.0f}, 9);  // splinters
         }},
        // Level up: a major arpeggio and a held top note.
        {"level_up.wav", 0.7f, [] {
             Clip c(1.1f);
             const std::array<float, 4> notes{C5, E5, G5, C6};
             for (std::size_t i = 0; i < notes.size(); ++i)
                 c.Add(Tone{0.09f * static_cast<float>(i), i + 1 == notes.size() ? 0.8f : 0.3f, notes[i], notes[i], 0.8f,
                            0.004f, i + 1 == notes.size() ? 3.0f : 7.0f, Wave::Triangle});
             return c;
         }},
        // The bar's music: four bars at 96 beats a minute over C, Am, F, G; soft bass, a pad and
        // a plucked arpeggio. Notes past the end wrap to the start, so the loop has no seam.
        {"music_loop.wav", 0.45f, [] {
             constexpr float beat = 60.0f / 96.0f;
             Clip c(16.0f * beat);
             c.SetWrap(true);
             const std::array<std::array<float, 4>, 4> chords{{{C3, C4, E4, G4}, {A3, A4, C5, E5}, {F3, F4, A4, C5}, {G3, G4, B4, D4}}};
             for (std::size_t bar = 0; bar < chords.size(); ++bar) {
                 const float at = static_cast<float>(bar) * 4.0f * beat;
                 const auto& ch = chords[bar];
                 c.Add(Tone{at, 4.0f * beat, ch[0], ch[0], 0.9f, 0.02f, 0.8f});
                 c.Add(Tone{at + 2.0f * beat, 2.0f * beat, ch[0], ch[0], 0.6f, 0.02f, 1.2f});
                 for (std::size_t k = 1; k < 4; ++k) c.Add(Tone{at, 4.0f * beat, ch[k], ch[k], 0.12f, 0.4f, 0.4f, Wave::Triangle});
                 for (int step = 0; step < 8; ++step) {
                     const float note = ch[1 + static_cast<std::size_t>(step % 3)] * (step >= 4 ? 2.0f : 1.0f);
                     c.Add(Tone{at + static_cast<float>(step) * beat * 0.5f, beat, note, note, 0.25f, 0.004f, 5.0f, Wave::Triangle});
                 }
             }
             return c;
         }},
    };
    return recipes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfx OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    for (const Recipe& r : Recipes()) {
        const std::vector<std::int16_t> samples = r.make().Finish(r.peak);
        const std::vector<std::uint8_t> wav = engine::audio::EncodeWav(sfx::kRate, 1, samples);
        const std::string path = out + "/" + r.file;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const bool written = f && std::fwrite(wav.data(), 1, wav.size(), f) == wav.size();
        if (f && std::fclose(f) != 0) return 1;
        if (!written) {
            std::fprintf(stderr, "sfx: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(samples.size()) / sfx::kRate);
    }
    return 0;
}
