#pragma once
// A material: base colour plus named float properties ("_Angriness", "_ScrollingScale", ...).
// Materials are shared between renderers; per-renderer values go into MeshRenderer overrides.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

// Float property that tints the drawn colour towards red (0 = none, 1 = fully angry).
inline constexpr std::string_view kAngrinessProperty = "_Angriness";
inline constexpr Color kAngryTint{0.95f, 0.08f, 0.05f, 1.0f};
// Float property: how much of its colour a mesh gives off itself, unlit (0 = none, 1 = its full
// colour on top of the lighting), for lamps and glowing signs.
inline constexpr std::string_view kEmissionProperty = "_Emission";

// The colour a renderer is drawn with: the base colour tinted towards kAngryTint by the
// angriness (clamped to 0..1); alpha is kept.
Color TintForAnger(const Color& base, float angriness);

// Named float values, kept in insertion order.
class FloatProperties {
public:
    void Set(std::string_view name, float value);
    // The value, or nullptr when the name was never set.
    const float* Find(std::string_view name) const;
    bool Remove(std::string_view name);
    void Clear() { values_.clear(); }
    bool Empty() const { return values_.empty(); }

private:
    std::vector<std::pair<std::string, float>> values_;
};

class Material {
public:
    explicit Material(std::string name = "Material", const Color& baseColor = Color::White());

    const std::string& Name() const { return name_; }
    const Color& BaseColor() const { return baseColor_; }
    void SetBaseColor(const Color& color) { baseColor_ = color; }

    void SetFloat(std::string_view name, float value) { floats_.Set(name, value); }
    // The property's value, or `fallback` when it was never set.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const { return floats_.Find(name) != nullptr; }

    // Unique per material for the run; the renderer groups instances by it.
    uint64_t Serial() const { return serial_; }

    // A material shared by renderers that were given none (white).
    static std::shared_ptr<Material> Default();

private:
    std::string name_;
    Color baseColor_;
    FloatProperties floats_;
    uint64_t serial_;
};

}  // namespace engine::render
