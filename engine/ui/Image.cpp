/*
 * Turns an image's rectangle, colour and fill settings into textured quads or triangles.
 * Image::Populate picks the texture, then emits the whole rectangle, a strip cut from one side, or
 * a fan around the centre made by AddRadial. Texture coordinates are taken against the full
 * rectangle, so a partial fill crops the sprite instead of squeezing it. RawImage::Populate draws
 * one quad with a chosen part of an outside texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <array>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine::ui {
namespace {

// Texture coordinate of a local point of the rectangle (v runs downwards).
glm::vec2 UvAt(const UiRect& r, glm::vec2 p) {
    // A rectangle without width or height would divide by zero, so that coordinate becomes 0.
    float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    float v = r.height != 0.0f ? 1.0f - (p.y - r.y) / r.height : 0.0f;
    return {u, v};
}

// Corners go lower-left, upper-left, upper-right, lower-right; lo and hi bound the part, while
// full fixes the texture mapping.
void AddRectPart(UiDrawBuilder& b, const UiRect& full, glm::vec2 lo, glm::vec2 hi, const glm::vec4& color) {
    std::array<glm::vec2, 4> p{glm::vec2{lo.x, lo.y}, glm::vec2{lo.x, hi.y}, glm::vec2{hi.x, hi.y},
                               glm::vec2{hi.x, lo.y}};
    std::array<glm::vec2, 4> uv{UvAt(full, p[0]), UvAt(full, p[1]), UvAt(full, p[2]), UvAt(full, p[3])};
    b.AddQuad(p, uv, color);
}

// Point where the ray from the centre at `angle` (radians) leaves the rectangle.
glm::vec2 BorderPoint(const UiRect& r, float angle) {
    glm::vec2 c = r.Center();
    glm::vec2 half = r.Size() * 0.5f;
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // The side reached first decides the distance. For a 200 x 100 rectangle at 45 degrees, tx is
    // about 141 and ty about 71, so the point lies (50, 50) from the centre. A ray parallel to a
    // pair of sides never meets them, hence infinity.
    float tx = std::fabs(d.x) > 1e-7f ? half.x / std::fabs(d.x) : INFINITY;
    float ty = std::fabs(d.y) > 1e-7f ? half.y / std::fabs(d.y) : INFINITY;
    return c + d * std::min(tx, ty);
}

// Angles are in radians, counter-clockwise from +x with y up. origin indexes starts, so it must be
// 0 to 3, which SetFillOrigin ensures. On a square filled 0.25 clockwise from the top, the sweep
// is pi/2 and only the upper-right corner, pi/4 along, falls inside it: steps 0, pi/4, pi/2 make
// two triangles.
void AddRadial(UiDrawBuilder& b, const UiRect& r, float amount, int origin, bool clockwise, const glm::vec4& color) {
    constexpr float kPi = 3.14159265358979f;
    // Start directions: bottom, right, top, left.
    const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    float start = starts[origin];
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 2.0f * kPi;

    // Angles of the corners, so every triangle's outer edge lies on one side of the rectangle.
    glm::vec2 half = r.Size() * 0.5f;
    float a = std::atan2(half.y, half.x);
    const float corners[4] = {a, kPi - a, kPi + a, 2.0f * kPi - a};

    // At most the start, four corners and the end: a fixed array, so a fill allocates nothing.
    std::array<float, 6> steps{};
    size_t count = 0;
    steps[count++] = 0.0f;
    for (float corner : corners) {
        // Distance travelled from the start to this corner in the sweep direction.
        float d = std::fmod(sign * (corner - start), 2.0f * kPi);
        if (d < 0.0f) d += 2.0f * kPi;
        // Corners practically at the start or end of the sweep are skipped, as they would add
        // sliver triangles.
        if (d > 1e-6f && d < sweep - 1e-6f) steps[count++] = d;
    }
    steps[count++] = sweep;
    // Corners are visited by angle, not by distance from the start, so the steps can be out of
    // order here.
    for (size_t i = 1; i < count; ++i)  // insertion sort of a handful
        for (size_t j = i; j > 0 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
    // On a rectangle with no width or height, corner angles can coincide; repeats would give empty
    // triangles.
    size_t unique = 1;
    for (size_t i = 1; i < count; ++i)
        if (steps[i] != steps[unique - 1]) steps[unique++] = steps[i];
    count = unique;

    glm::vec2 c = r.Center();
    for (size_t i = 0; i + 1 < count; ++i) {
        glm::vec2 p0 = BorderPoint(r, start + sign * steps[i]);
        glm::vec2 p1 = BorderPoint(r, start + sign * steps[i + 1]);
        b.AddTriangle({c, p0, p1}, {UvAt(r, c), UvAt(r, p0), UvAt(r, p1)}, color);
    }
}

}  // namespace

// std::clamp returns NaN unchanged because its comparisons are all false, so NaN is tested first.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

// The range is the same for every fill method, so origin and method can be set in either order.
// Horizontal and vertical fills treat values other than 1 as left or bottom.
void Image::SetFillOrigin(int origin) {
    if (origin < 0 || origin > 3) {
        Log::Error("Image::SetFillOrigin: origin " + std::to_string(origin) + " is out of range for this fill method",
                   this);
        return;
    }
    fillOrigin_ = origin;
}

void Image::Populate(UiDrawBuilder& b) const {
    const RectTransform* rt = Rect();
    if (!rt) return;
    UiRect r = rt->Rect();
    glm::vec4 color = DrawColor();
    if (sprite_.empty()) {
        b.SetTexture(UiTexture::White);
    } else {
        b.SetTexture(UiTexture::Sprite, sprite_);
    }
    float f = fillMethod_ == FillMethod::None ? 1.0f : fillAmount_;
    if (f <= 0.0f) return;
    glm::vec2 lo = r.Min(), hi = r.Max();
    switch (fillMethod_) {
        case FillMethod::None:
            AddRectPart(b, r, lo, hi, color);
            break;
        case FillMethod::Horizontal:
            if (fillOrigin_ != FillOrigin::Right) {
                hi.x = lo.x + r.width * f;
            } else {
                // With width 200 and fill 0.25 this leaves the right 50 units, showing u from 0.75
                // to 1.
                lo.x = hi.x - r.width * f;
            }
            AddRectPart(b, r, lo, hi, color);
            break;
        case FillMethod::Vertical:
            if (fillOrigin_ != FillOrigin::Top) {
                hi.y = lo.y + r.height * f;
            } else {
                lo.y = hi.y - r.height * f;
            }
            AddRectPart(b, r, lo, hi, color);
            break;
        case FillMethod::Radial360:
            // A full turn is just the rectangle, so one quad replaces the fan.
            if (f >= 1.0f) {
                AddRectPart(b, r, lo, hi, color);
            } else {
                AddRadial(b, r, f, fillOrigin_, fillClockwise_, color);
            }
            break;
    }
}

void RawImage::Populate(UiDrawBuilder& b) const {
    const RectTransform* rt = Rect();
    if (!rt) return;
    UiRect r = rt->Rect();
    if (texture_ == 0) {
        b.SetTexture(UiTexture::White);
    } else {
        b.SetTexture(UiTexture::External, {}, texture_);
    }
    // uvMin is the top-left of the part and v runs down while local y runs up, so the lower
    // corners take uvMax.y. The rectangle (0.5, 0, 0.5, 1) shows the right half.
    glm::vec2 uvMin{uvRect_.x, uvRect_.y};
    glm::vec2 uvMax = uvMin + glm::vec2{uvRect_.z, uvRect_.w};
    std::array<glm::vec2, 4> p{r.Min(), glm::vec2{r.x, r.y + r.height}, r.Max(), glm::vec2{r.x + r.width, r.y}};
    std::array<glm::vec2, 4> uv{glm::vec2{uvMin.x, uvMax.y}, uvMin, glm::vec2{uvMax.x, uvMin.y}, uvMax};
    b.AddQuad(p, uv, DrawColor());
}

}  // namespace engine::ui
