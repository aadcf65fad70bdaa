#pragma once
// A material: base colour, an optional texture and named float properties ("_Angriness",
// "_ScrollingScale", ...). Materials are shared between renderers; per-renderer values go into
// MeshRenderer overrides. A textured material multiplies its colour by the texture, which repeats:
// the mesh's v coordinate is scaled by "_ScrollingScale" (tiles along v) and shifted by
// "_ScrollSpeed" tiles per second of game time, so the pattern flows towards v = 1.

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
// Float properties of textured materials: tiles along the mesh's v (default 1) and how many
// tiles per second the texture flows towards v = 1 (default 0).
inline constexpr std::string_view kScrollingScaleProperty = "_ScrollingScale";
inline constexpr std::string_view kScrollSpeedProperty = "_ScrollSpeed";
// Built-in texture: white chevrons pointing towards v = 1 on a faint band (paths on the floor).
inline constexpr std::string_view kChevronsTexture = "engine:chevrons";

// The texture's shift along v, in tiles (0 <= offset < 1), after `time` seconds at `speed` tiles
// per second.
float ScrollOffset(float speed, double time);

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

    // The texture: a built-in name (kChevronsTexture) or a PNG path under the content folder
    // (".png" added when it has no extension). Empty for none. The renderer loads it on first
    // use; one that cannot be loaded is logged once and the material draws as plain colour.
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    bool HasTexture() const { return !texture_.empty(); }

    // Unique per material for the run; the renderer groups instances by it.
    uint64_t Serial() const { return serial_; }

    // A material shared by renderers that were given none (white).
    static std::shared_ptr<Material> Default();

private:
    std::string name_;
    Color baseColor_;
    FloatProperties floats_;
    std::string texture_;
    uint64_t serial_;
};

}  // namespace engine::render
