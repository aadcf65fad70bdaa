#include "engine/math/Random.h"

#include <chrono>
#include <cmath>

namespace engine::Random {
namespace {

// xoshiro128** seeded through splitmix32: small, fast and fully defined, so the stream is
// identical everywhere. Distributions are built here from raw bits for the same reason.
RandomState g_state;
bool g_seeded = false;

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

RandomState& S() {
    if (!g_seeded) Seed(kDefaultSeed);
    return g_state;
}

uint32_t Next() {
    uint32_t* s = S().s;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// Unbiased integer in [0, bound) by rejection of the uneven top range.
uint32_t Below(uint32_t bound) {
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

// Float in [-1, 1].
float Signed() { return Value() * 2.0f - 1.0f; }

}  // namespace

void Seed(uint32_t seed) {
    uint32_t x = seed;
    for (uint32_t& word : g_state.s) word = SplitMix32(x);
    if (g_state == RandomState{}) g_state.s[0] = 1;  // xoshiro must not start all-zero
    g_seeded = true;
}

RandomState State() { return S(); }

void SetState(const RandomState& state) {
    if (state == RandomState{}) {
        Seed(kDefaultSeed);
        return;
    }
    g_state = state;
    g_seeded = true;
}

uint32_t Bits() { return Next(); }

int Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hiExclusive) - lo);
    return static_cast<int>(static_cast<int64_t>(lo) + Below(span));
}

float Value() {
    // 24 bits spread over [0, 1] so that both 0 and 1 are reachable.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
}

float Range(float lo, float hi) {
    const float a = lo < hi ? lo : hi;
    const float b = lo < hi ? hi : lo;
    const float v = a + (b - a) * Value();
    return v > b ? b : (v < a ? a : v);
}

bool Chance(int percent) { return Range(0, 101) <= percent; }

glm::vec2 InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec3 InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Signed(), Signed(), Signed());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float len2 = p.x * p.x + p.y * p.y + p.z * p.z;
        if (len2 > 1e-4f) return p / std::sqrt(len2);
    }
}

glm::quat RotationUniform() {
    // A point uniform in the 4-ball, projected onto the 3-sphere, is a uniform rotation.
    for (;;) {
        const glm::quat q(Signed(), Signed(), Signed(), Signed());
        const float len2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (len2 <= 1.0f && len2 > 1e-4f) {
            const float inv = 1.0f / std::sqrt(len2);
            return glm::quat(q.w * inv, q.x * inv, q.y * inv, q.z * inv);
        }
    }
}

uint32_t TickSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace engine::Random
