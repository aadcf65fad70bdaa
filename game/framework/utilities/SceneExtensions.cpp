/*
 * Scene helpers that forward to the transform or turn it gradually; SmoothLookAt makes one frame's
 * step, so it has to be called every frame.
 */
#include "game/framework/utilities/SceneExtensions.h"

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace barkeep {

void DestroyChildren(engine::Transform& transform) { transform.DestroyChildren(); }

void SmoothLookAt(engine::Component& self, const engine::Component& other, float angularSpeed) {
    engine::Transform& t = self.GetTransform();
    glm::vec3 direction = other.GetTransform().Position() - t.Position();
    direction.y = 0.0f;
    // Normalizing a near-zero vector would give NaN, so the rotation is left alone.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::quat target = engine::Rotation::LookRotation(glm::normalize(direction));
    // At 90 degrees per second, a 0.02 second frame turns at most 1.8 degrees.
    t.SetRotation(engine::Rotation::RotateTowards(t.Rotation(), target, angularSpeed * engine::Time::DeltaTime()));
}

}  // namespace barkeep
