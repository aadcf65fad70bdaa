#pragma once
// A sprite (or a plain colour when no sprite is set) stretched over the rectangle, optionally
// filled partially. The fill amount is held in [0, 1] by the image.
//
// Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top; Radial360
// 0 = bottom, 1 = right, 2 = top, 3 = left. Radial fills sweep clockwise unless told otherwise.
// Texture coordinates run from (0, 0) at the sprite's top-left to (1, 1) at its bottom-right.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

class Image : public Graphic {
public:
    // Content path of the sprite; empty draws the plain colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to [0, 1]; NaN reads as 0
    int GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);  // 0..3; others are logged and ignored
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }

    void Populate(UiDrawBuilder& builder) const override;

private:
    std::string sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

// Shows an outside texture, such as the render texture of a 3D preview, by its renderer id.
// Id 0 (none) draws the plain colour.
class RawImage : public Graphic {
public:
    uint32_t Texture() const { return texture_; }
    void SetTexture(uint32_t id) { texture_ = id; }
    // Part of the texture shown: x, y of the top-left corner and size, in texture units.
    glm::vec4 UvRect() const { return uvRect_; }
    void SetUvRect(const glm::vec4& r) { uvRect_ = r; }

    void Populate(UiDrawBuilder& builder) const override;

private:
    uint32_t texture_ = 0;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
