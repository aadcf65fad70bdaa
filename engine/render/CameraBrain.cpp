/*
 * Each late update picks one virtual camera of this world and moves the object's transform, plus
 * the field of view of its Camera if it has one, to that camera's pose. When the pick changes, the
 * current pose is stored as a fixed start and the following updates mix from it towards the new
 * camera. The target pose is asked for again on every update, so a moving target is still tracked
 * during a blend.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/Registry.h"

namespace engine::render {

float CameraBlendEase(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendTime_ <= 0.0f) return 1.0f;
    return std::clamp(elapsed_ / blendTime_, 0.0f, 1.0f);
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : detail::GetRegistry().virtualCameras) {
        if (&v->GetWorld() != &GetWorld()) continue;
        // Equal priorities are settled by the higher activation sequence.
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->ActivationSequence() > best->ActivationSequence()))
            best = v;
    }
    return best;
}

void CameraBrain::Apply(const CameraPose& pose) {
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose.fieldOfView);
}

void CameraBrain::UpdateRig(float deltaTime) {
    VirtualCamera* live = PickLive();
    if (!live) {
        // Nothing to follow: the camera keeps its pose, and the next camera blends from it.
        live_.Reset();
        blending_ = false;
        return;
    }
    if (live_ != live) {
        const Transform& self = GetTransform();
        const Camera* camera = GetComponent<Camera>();
        // Taken from the actual transform, so a switch in the middle of a blend continues from
        // where the camera is, without a jump.
        from_ = {self.Position(), self.Rotation(), camera ? camera->FieldOfView() : live->FieldOfView()};
        live_ = live;
        // hadCamera_ is never cleared, so only the very first camera is cut to; one found after a
        // gap still blends.
        blending_ = hadCamera_ && blendTime_ > 0.0f;
        elapsed_ = 0.0f;
        hadCamera_ = true;
    } else if (blending_) {
        elapsed_ += deltaTime;
    }
    CameraPose target = live->UpdatePose();
    // Must come before the division below: it also ends the blend if the blend time was set to 0
    // meanwhile.
    if (blending_ && elapsed_ >= blendTime_) blending_ = false;
    if (!blending_) {
        Apply(target);
        return;
    }
    // A quarter of the way through, 0.5 s of 2 s, the weight is 0.25 * 0.25 * 2.5 = 0.156.
    float w = CameraBlendEase(elapsed_ / blendTime_);
    CameraPose pose;
    pose.position = from_.position + (target.position - from_.position) * w;
    pose.rotation = glm::slerp(from_.rotation, target.rotation, w);
    pose.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * w;
    Apply(pose);
}

void CameraBrain::OnLateUpdate() {
    UpdateRig(ignoreTimeScale_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine::render
