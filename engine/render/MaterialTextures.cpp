/*
 * Draws small RGBA images in code and hands them out by name. BuiltInTexture maps a name to a
 * generator, and MakeChevrons fills its image pixel by pixel, turning distances in 0..1 tile units
 * into alpha through Coverage.
 */
#include "engine/render/MaterialTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine::render {
namespace {

// Alpha ramp one pixel wide centred on the shape's edge: 0.5 where distance equals halfThickness,
// 1 from half a pixel inside, 0 from half a pixel outside.
float Coverage(float distance, float halfThickness, float pixel) {
    return std::clamp((halfThickness - distance) / pixel + 0.5f, 0.0f, 1.0f);
}

}  // namespace

Image MakeChevrons(int size) {
    size = std::clamp(size, 8, 512);
    Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const float pixel = 1.0f / static_cast<float>(size);
    constexpr float kTip = 0.72f;           // v of the chevron's tip
    constexpr float kReach = 0.34f;         // half the chevron's span across
    constexpr float kHalfThickness = 0.085f;
    constexpr float kBandMargin = 0.06f;    // clear strip at each side of the band
    constexpr float kBandAlpha = 0.28f;
    // The arms run at 45 degrees, so a gap measured along v is sqrt(2) times the perpendicular
    // one: 0.1 along v is about 0.071 from the arm.
    const float slope = std::sqrt(2.0f);    // 1:1 arms, as a distance factor
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * pixel;
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * pixel;
            const float across = std::abs(u - 0.5f);
            // Distance to the arms v = kTip - across (|u - 0.5| <= kReach), square-ended.
            const float armDistance = std::abs(v - (kTip - across)) / slope;
            const float beyond = std::max(across - kReach, 0.0f);
            const float chevron = Coverage(std::hypot(armDistance, beyond), kHalfThickness, pixel);
            const float band = Coverage(across, 0.5f - kBandMargin, pixel) * kBandAlpha;
            // The maximum, not the sum, keeps the chevron fully opaque where it crosses the band.
            const float alpha = std::max(chevron, band);
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

Image BuiltInTexture(std::string_view name) {
    if (name == kChevronsTexture) return MakeChevrons(64);
    return {};
}

}  // namespace engine::render
