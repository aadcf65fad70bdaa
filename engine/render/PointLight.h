#pragma once
// A coloured light at its object's position that lights meshes within its range, on top of the
// scene's directional light. Its contribution fades with distance and is gone at the range. The
// renderer uses at most kMaxPointLights of the enabled lights of its world (in enable order).

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::render {

inline constexpr int kMaxPointLights = 8;

class PointLight : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    float Range() const { return range_; }
    void SetRange(float range) { range_ = range < 0.01f ? 0.01f : range; }

    void OnEnable() override;
    void OnDisable() override;
    ~PointLight() override;

private:
    Color color_ = Color::White();
    float intensity_ = 1.0f;
    float range_ = 4.0f;
};

}  // namespace engine::render
