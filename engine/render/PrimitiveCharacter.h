#pragma once
// A stand-in character built from primitives: capsule body, sphere head, box arms. A few floats
// pose it each frame: walking speed swings the arms, sitting lowers the body, carrying raises
// the arms forward. Parts are child objects created with the component.
//
// Posed by an animator: when one is bound (SetAnimator, or by default the Animator on the
// character's own object, looked up at start), every frame copies its pose over the setters:
// the "Speed" parameter drives the walk, "Sit" the sitting amount and layer 1's weight how far
// the arms are raised to carry (see AnimatorPoseBinding). Anger (SetAngriness, 0..1) tints the
// parts through the "_Angriness" material float and, past half, also shows in the pose, so it
// reads without relying on colour: the character trembles and raises its fists.
//
// The animator's action layers and parameters (see AnimatorPose) add short procedural motions:
// a stomping bounce while angry, fists up with alternating jabs while fighting ("FightState" 1
// left, 2 right) or a guard and a backward lean while receiving (3), a knock-back when hit
// (pushed back and leaning away, fading over the hit clip), a sweeping slap of the right arm,
// both arms sweeping a broom, arms over the shoulder while carrying someone ("Taking"), lying
// flat to be carried ("Laying"), and a two-handed blow on the "BrokeTable" state.

#include <memory>

#include "engine/anim/AnimatorPose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace engine::render {

class MeshRenderer;

class PrimitiveCharacter : public Component {
public:
    explicit PrimitiveCharacter(std::shared_ptr<Material> material = nullptr);

    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    void SetSitting(float amount) { sit_ = amount; }   // 0 standing .. 1 seated
    void SetCarrying(bool carrying) { carry_ = carrying ? 1.0f : 0.0f; }
    // 0 arms hanging .. 1 arms forward (a carry layer fading in raises them gradually).
    void SetCarryAmount(float amount) { carry_ = amount; }
    float Speed() const { return speed_; }
    float Sitting() const { return sit_; }
    float CarryAmount() const { return carry_; }
    // Actions (each 0..1, from the animator's "ToiletSit", "Gebineba", "Brooming" and "Dance", or
    // these setters): on a toilet it sits with its hands on its knees; relieving itself it stands
    // with its hands low in front and bobs; with a broom its arms reach down in front and sweep
    // from side to side; dancing it bounces and sways with its arms up, waving in turn.
    void SetToiletSit(float amount) { toiletSit_ = amount; }
    void SetGebineba(float amount) { gebineba_ = amount; }
    void SetBrooming(float amount) { brooming_ = amount; }
    void SetDance(float amount) { dance_ = amount; }
    float ToiletSit() const { return toiletSit_; }
    float Gebineba() const { return gebineba_; }
    float Brooming() const { return brooming_; }
    float Dance() const { return dance_; }

    // Poses from `animator` from now on (an empty handle unbinds; the setters then rule).
    void SetAnimator(Handle<Animator> animator);
    Animator* GetAnimator() const { return animator_.Get(); }
    void SetPoseBinding(const AnimatorPoseBinding& binding) { binding_ = binding; }
    const AnimatorPoseBinding& PoseBinding() const { return binding_; }
    // Whether start binds the Animator on this object when none was set (default true).
    void SetUseOwnAnimator(bool use) { useOwnAnimator_ = use; }

    // Applied to every part (per-renderer overrides; the material stays shared).
    void SetColor(const Color& color);
    void SetAngriness(float angriness);
    void SetCastShadow(bool cast);

    // Parts in child order: 0 body, 1 head, 2 left arm, 3 right arm.
    MeshRenderer* Part(size_t index) const;
    static constexpr size_t kPartCount = 4;

    // The action pose read from the animator this frame (or set by SetActionPose).
    const AnimatorPose& ActionPose() const { return action_; }
    void SetActionPose(const AnimatorPose& pose) { action_ = pose; }

    // Poses the parts for a walk cycle phase. The late phase (after the frame's updates set the
    // animator or the floats) reads the animator, advances the phase with the speed and poses.
    void ApplyPose();

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void ReadAnimator();

    std::shared_ptr<Material> material_;
    Handle<MeshRenderer> parts_[kPartCount];
    Handle<Animator> animator_;
    AnimatorPoseBinding binding_;
    AnimatorActionLayers actionLayers_;
    AnimatorPose action_;
    float speed_ = 0.0f;
    float sit_ = 0.0f;
    float phase_ = 0.0f;
    float carry_ = 0.0f;
    float angriness_ = 0.0f;
    float tremblePhase_ = 0.0f;
    float toiletSit_ = 0.0f;
    float gebineba_ = 0.0f;
    float brooming_ = 0.0f;
    float dance_ = 0.0f;
    float actionPhase_ = 0.0f;
    bool useOwnAnimator_ = true;
    bool animatorSet_ = false;
};

}  // namespace engine::render
