/*
 * Gives each value type a distinct class for registration and typed handles; the bodies are empty
 * because storage, the equality check on writes and the change event come from ValueAsset<T>.
 */
#pragma once
// The concrete value assets, one per value type.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/AnimationCurve.h"
#include "game/framework/values/ValueAsset.h"

namespace barkeep {

class BoolAsset : public ValueAsset<bool> {};
class IntAsset : public ValueAsset<int> {};
class FloatAsset : public ValueAsset<float> {};
class StringAsset : public ValueAsset<std::string> {};
class Vector2Asset : public ValueAsset<glm::vec2> {};
class Vector3Asset : public ValueAsset<glm::vec3> {};
class AnimationCurveAsset : public ValueAsset<engine::AnimationCurve> {};

}  // namespace barkeep
