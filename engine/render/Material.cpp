/*
 * Holds a material's named floats and the small formulas for its drawn colour and texture scroll.
 * Named values live in a plain list searched from the front, and setting an existing name
 * overwrites it in place, so names stay unique and in order.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::render {
namespace {
// Atomic, so materials created on different threads still get different serials.
std::atomic<uint64_t> g_nextMaterialSerial{1};
}

Color TintForAnger(const Color& base, float angriness) {
    float t = std::clamp(angriness, 0.0f, 1.0f);
    // Weighted sum rather than a + (b - a) * t, so both ends are exact.
    float u = 1.0f - t;
    return {base.r * u + kAngryTint.r * t, base.g * u + kAngryTint.g * t, base.b * u + kAngryTint.b * t, base.a};
}

float ScrollOffset(float speed, double time) {
    if (!std::isfinite(speed) || !std::isfinite(time)) return 0.0f;
    const double tiles = static_cast<double>(speed) * time;
    // Subtracting the floor keeps backward scrolling in range too: -0.25 tiles becomes 0.75.
    const auto offset = static_cast<float>(tiles - std::floor(tiles));
    return offset < 1.0f ? offset : 0.0f;  // rounding can give exactly 1
}

void FloatProperties::Set(std::string_view name, float value) {
    for (auto& [key, v] : values_) {
        if (key == name) {
            v = value;
            return;
        }
    }
    values_.emplace_back(std::string(name), value);
}

// The pointer leads into the list, so use it before the next Set, Remove or Clear, which may move
// or destroy the value.
const float* FloatProperties::Find(std::string_view name) const {
    for (const auto& [key, v] : values_)
        if (key == name) return &v;
    return nullptr;
}

bool FloatProperties::Remove(std::string_view name) {
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& p) { return p.first == name; });
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

Material::Material(std::string name, const Color& baseColor)
    : name_(std::move(name)), baseColor_(baseColor), serial_(g_nextMaterialSerial++) {}

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* v = floats_.Find(name);
    return v ? *v : fallback;
}

std::shared_ptr<Material> Material::Default() {
    // One instance for the whole run: changing it alters every renderer that uses it.
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default-Material");
    return material;
}

}  // namespace engine::render
