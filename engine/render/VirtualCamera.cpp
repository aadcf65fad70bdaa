/*
 * Computes a camera pose from a follow and a look-at target, and lists the camera in the shared
 * registry while it is enabled. UpdatePose moves the transform first and aims second, because the
 * view direction is measured from the new position.
 */
#include "engine/render/VirtualCamera.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/internal/Registry.h"

namespace engine::render {
namespace {
uint64_t g_nextActivation = 1;
}

VirtualCamera::~VirtualCamera() { detail::RemoveKeepingOrder(detail::GetRegistry().virtualCameras, this); }

void VirtualCamera::SetPosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

glm::vec3 VirtualCamera::Confined(const glm::vec3& position) const {
    // Sorting the two corners per axis lets callers pass them in either order; clamp needs min <=
    // max.
    return confined_ ? glm::clamp(position, glm::min(confineMin_, confineMax_), glm::max(confineMin_, confineMax_))
                     : position;
}

CameraPose VirtualCamera::UpdatePose() {
    Transform& self = GetTransform();
    if (Transform* follow = follow_.Get()) self.SetPosition(Confined(follow->Position()) + followOffset_);
    if (Transform* target = lookAt_.Get()) {
        glm::vec3 to = Confined(target->Position()) + trackedObjectOffset_ - self.Position();
        // Within about 0.00001 units of the target there is no usable direction, so the old
        // rotation stays.
        if (glm::dot(to, to) > 1e-10f) self.SetRotation(Rotation::LookRotation(to));
    }
    return {self.Position(), self.Rotation(), fieldOfView_};
}

void VirtualCamera::OnEnable() {
    activation_ = g_nextActivation++;
    detail::AddUnique(detail::GetRegistry().virtualCameras, this);
}

void VirtualCamera::OnDisable() { detail::RemoveKeepingOrder(detail::GetRegistry().virtualCameras, this); }

}  // namespace engine::render
