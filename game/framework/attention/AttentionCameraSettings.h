#pragma once
// One camera shot of the attention camera: what to show, where the camera sits relative to it,
// where it aims relative to it, and how long the shot holds.

#include <glm/vec3.hpp>

#include "engine/core/TransformRef.h"

namespace barkeep {

struct AttentionCameraSettings {
    engine::TransformRef TargetTransform;
    glm::vec3 FollowOffset{0.0f, 10.0f, -10.0f};
    glm::vec3 TrackedObjectOffset{0.0f};
    float AttentionTime = 2.0f;
};

}  // namespace barkeep
