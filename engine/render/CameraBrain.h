#pragma once
// Sits on the main camera and drives its transform from the virtual cameras: it follows the
// highest-priority active one and, when that changes, blends from the current pose to the new
// camera's live pose over the blend time with an ease in/out. The first camera is cut to.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/VirtualCamera.h"

namespace engine::render {

// Smooth ease in/out used by camera blends (0 -> 0, 0.5 -> 0.5, 1 -> 1; input clamped).
float CameraBlendEase(float t);

class CameraBrain : public Component {
public:
    float BlendTime() const { return blendTime_; }
    void SetBlendTime(float seconds) { blendTime_ = seconds < 0.0f ? 0.0f : seconds; }
    // Blends on real time instead of scaled time (they keep running while the game is paused).
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    // The virtual camera being followed or blended to, or nullptr.
    VirtualCamera* ActiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // 0..1 through the current blend (1 when not blending).
    float BlendProgress() const;

    // Picks the camera and moves the transform; runs in the late phase so targets moved during
    // the frame are seen. Exposed so a host can refresh the pose outside the frame loop.
    void UpdateRig(float deltaTime);

    void OnLateUpdate() override;

private:
    VirtualCamera* PickLive() const;
    void Apply(const CameraPose& pose);

    Handle<VirtualCamera> live_;
    CameraPose from_;
    float blendTime_ = 2.0f;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    bool ignoreTimeScale_ = false;
    bool hadCamera_ = false;
};

}  // namespace engine::render
