#pragma once
// Vector, random-vector, layer-mask and colour helpers.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/core/LayerMask.h"

namespace barkeep {

glm::vec2 WithX(glm::vec2 v, float x);
glm::vec2 WithY(glm::vec2 v, float y);
glm::vec3 WithX(glm::vec3 v, float x);
glm::vec3 WithY(glm::vec3 v, float y);
glm::vec3 WithZ(glm::vec3 v, float z);

// Axis bits for IgnoreAxis.
enum Axis : int { AxisX = 1, AxisY = 2, AxisZ = 4 };
// The components whose bit is set replaced by 0, or by `source`'s components.
glm::vec3 IgnoreAxis(glm::vec3 v, int flags);
glm::vec3 IgnoreAxis(glm::vec3 v, int flags, glm::vec3 source);
// (x, y) -> (x, y, old y): a screen-plane vector laid on the ground.
glm::vec3 XyToXz(glm::vec2 v, float y);

// Uniform random vectors from the game's random stream; unnamed components are 0.
glm::vec3 RandomXY(float min, float max);
glm::vec3 RandomXZ(float min, float max);
glm::vec3 RandomXYZ(float min, float max);
glm::vec3 RandomXY(glm::vec2 xRange, glm::vec2 yRange);
glm::vec3 RandomXZ(glm::vec2 xRange, glm::vec2 zRange);
glm::vec3 RandomXYZ(glm::vec2 xRange, glm::vec2 yRange, glm::vec2 zRange);
glm::vec2 RandomInsideCircle(float radius);
glm::vec3 RandomInsideSphere(float radius);

// Whether bit `layer` (0..31) of the mask is set.
bool Includes(engine::LayerMask mask, int layer);

engine::Color WithA(engine::Color c, float alpha);
// Black when the luminance 0.299 r + 0.587 g + 0.114 b exceeds 0.5, else white; alpha 1.
engine::Color Contrast(engine::Color c);

}  // namespace barkeep
