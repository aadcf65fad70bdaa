/*
 * Builds changed copies of vectors and colours, and random points. Arguments come by value, so the
 * caller's vector or colour is never modified. The random functions draw from engine::Random, so
 * calling one advances that stream and affects what later draws return.
 */
#include "game/framework/utilities/VectorExtensions.h"

#include "engine/math/Random.h"

namespace barkeep {

glm::vec2 WithX(glm::vec2 v, float x) { return {x, v.y}; }
glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }
glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }

glm::vec3 IgnoreAxis(glm::vec3 v, int flags) { return IgnoreAxis(v, flags, glm::vec3(0.0f)); }

glm::vec3 IgnoreAxis(glm::vec3 v, int flags, glm::vec3 source) {
    // The bits are tested separately, so they combine: flags 5 (AxisX | AxisZ) with source (9, 9,
    // 9) turns (1, 2, 3) into (9, 2, 9), and flags 0 returns v unchanged.
    if (flags & AxisX) v.x = source.x;
    if (flags & AxisY) v.y = source.y;
    if (flags & AxisZ) v.z = source.z;
    return v;
}

glm::vec3 XyToXz(glm::vec2 v, float y) { return {v.x, y, v.y}; }

glm::vec3 RandomXY(float min, float max) {
    // x takes the first draw and y the second; swapping them would change the vector a given
    // stream state yields.
    const float x = engine::Random::Range(min, max);
    return {x, engine::Random::Range(min, max), 0.0f};
}
glm::vec3 RandomXZ(float min, float max) {
    const float x = engine::Random::Range(min, max);
    return {x, 0.0f, engine::Random::Range(min, max)};
}
glm::vec3 RandomXYZ(float min, float max) {
    const float x = engine::Random::Range(min, max);
    const float y = engine::Random::Range(min, max);
    return {x, y, engine::Random::Range(min, max)};
}
glm::vec3 RandomXY(glm::vec2 xRange, glm::vec2 yRange) {
    const float x = engine::Random::Range(xRange.x, xRange.y);
    return {x, engine::Random::Range(yRange.x, yRange.y), 0.0f};
}
glm::vec3 RandomXZ(glm::vec2 xRange, glm::vec2 zRange) {
    const float x = engine::Random::Range(xRange.x, xRange.y);
    return {x, 0.0f, engine::Random::Range(zRange.x, zRange.y)};
}
glm::vec3 RandomXYZ(glm::vec2 xRange, glm::vec2 yRange, glm::vec2 zRange) {
    const float x = engine::Random::Range(xRange.x, xRange.y);
    const float y = engine::Random::Range(yRange.x, yRange.y);
    return {x, y, engine::Random::Range(zRange.x, zRange.y)};
}
glm::vec2 RandomInsideCircle(float radius) { return engine::Random::InsideUnitCircle() * radius; }
glm::vec3 RandomInsideSphere(float radius) { return engine::Random::InsideUnitSphere() * radius; }

bool Includes(engine::LayerMask mask, int layer) { return mask.Contains(layer); }

engine::Color WithA(engine::Color c, float alpha) { return c.WithAlpha(alpha); }

engine::Color Contrast(engine::Color c) {
    // Alpha takes no part. Pure green weighs 0.587 and gets black; pure red weighs 0.299 and gets
    // white, as does exactly 0.5.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance > 0.5f ? engine::Color::Black() : engine::Color::White();
}

}  // namespace barkeep
