#pragma once
// A virtual camera: a camera pose computed from a follow target and a look-at target. It takes
// part in the rig while its object is active and the component enabled; the CameraBrain on the
// main camera blends to the highest-priority one.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"

namespace engine::render {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Component {
public:
    VirtualCamera() = default;
    ~VirtualCamera() override;

    // The camera sits at the follow target's position plus the follow offset (world axes).
    void SetFollow(TransformRef target) { follow_ = target; }
    const TransformRef& Follow() const { return follow_; }
    void SetFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }
    const glm::vec3& FollowOffset() const { return followOffset_; }
    // The camera faces the look-at target's position plus the tracked-object offset.
    void SetLookAt(TransformRef target) { lookAt_ = target; }
    const TransformRef& LookAt() const { return lookAt_; }
    void SetTrackedObjectOffset(const glm::vec3& offset) { trackedObjectOffset_ = offset; }
    const glm::vec3& TrackedObjectOffset() const { return trackedObjectOffset_; }

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

    // Keeps the camera inside the level: the follow and look-at targets' positions are clamped to
    // the box [min, max] before the offsets are added, so the camera slides along with its angle
    // kept and stops where the level ends, instead of showing what lies beyond its walls.
    void SetConfinement(const glm::vec3& min, const glm::vec3& max) {
        confined_ = true;
        confineMin_ = min;
        confineMax_ = max;
    }
    void ClearConfinement() { confined_ = false; }
    bool IsConfined() const { return confined_; }

    // Places the camera (its transform) at `position`; with no follow target it stays there.
    void SetPosition(const glm::vec3& position);

    // Recomputes the pose from the targets, writes it to this object's transform and returns it.
    // A target that is gone is ignored (the transform keeps its last value).
    CameraPose UpdatePose();

    // Order of the latest activation; among equal priorities the latest activated wins.
    uint64_t ActivationSequence() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 Confined(const glm::vec3& position) const;

    TransformRef follow_;
    TransformRef lookAt_;
    glm::vec3 followOffset_{0.0f};
    glm::vec3 trackedObjectOffset_{0.0f};
    float fieldOfView_ = 60.0f;
    bool confined_ = false;
    glm::vec3 confineMin_{0.0f};
    glm::vec3 confineMax_{0.0f};
    int priority_ = 10;
    uint64_t activation_ = 0;
};

}  // namespace engine::render
