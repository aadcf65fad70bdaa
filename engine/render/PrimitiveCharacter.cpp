#include "engine/render/PrimitiveCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {
namespace {
struct PartShape {
    const char* name;
    PrimitiveType type;
    glm::vec3 position;
    glm::vec3 scale;
};
// Sizes for a character about 1.8 units tall standing on y = 0.
constexpr PartShape kParts[PrimitiveCharacter::kPartCount] = {
    {"Body", PrimitiveType::Capsule, {0, 0.75f, 0}, {0.6f, 0.55f, 0.45f}},
    {"Head", PrimitiveType::Sphere, {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f}},
    {"LeftArm", PrimitiveType::Box, {-0.38f, 0.9f, 0}, {0.14f, 0.6f, 0.14f}},
    {"RightArm", PrimitiveType::Box, {0.38f, 0.9f, 0}, {0.14f, 0.6f, 0.14f}},
};
}  // namespace

PrimitiveCharacter::PrimitiveCharacter(std::shared_ptr<Material> material)
    : material_(material ? std::move(material) : Material::Default()) {}

void PrimitiveCharacter::OnCreate() {
    World& world = GetWorld();
    for (size_t i = 0; i < kPartCount; ++i) {
        SceneObject& part = world.CreateObject(kParts[i].name, &GetTransform());
        part.GetTransform().SetLocalPosition(kParts[i].position);
        part.GetTransform().SetLocalScale(kParts[i].scale);
        parts_[i] = part.AddComponent<MeshRenderer>(kParts[i].type, material_);
    }
    ApplyPose();
}

void PrimitiveCharacter::SetAnimator(Handle<Animator> animator) {
    animator_ = animator;
    animatorSet_ = true;
}

void PrimitiveCharacter::OnStart() {
    if (!animatorSet_ && useOwnAnimator_) {
        if (Animator* own = GetComponent<Animator>()) animator_ = Handle<Animator>(own);
    }
}

void PrimitiveCharacter::ReadAnimator() {
    Animator* animator = animator_.Get();
    if (!animator) return;
    action_ = ReadAnimatorPose(*animator, binding_, &actionLayers_);
    speed_ = action_.speed;
    sit_ = action_.sit;
    carry_ = action_.carry;
    toiletSit_ = action_.toiletSit;
    gebineba_ = action_.gebineba;
    brooming_ = action_.broomingAmount;
    dance_ = action_.dance;
}

MeshRenderer* PrimitiveCharacter::Part(size_t index) const {
    return index < kPartCount ? parts_[index].Get() : nullptr;
}

void PrimitiveCharacter::SetColor(const Color& color) {
    for (auto& p : parts_)
        if (MeshRenderer* r = p.Get()) r->SetColor(color);
}

void PrimitiveCharacter::SetAngriness(float angriness) {
    angriness_ = std::clamp(angriness, 0.0f, 1.0f);
    for (auto& p : parts_)
        if (MeshRenderer* r = p.Get()) r->SetFloat(kAngrinessProperty, angriness);
}

void PrimitiveCharacter::SetCastShadow(bool cast) {
    // One shadow for the whole character, from the body.
    if (MeshRenderer* body = parts_[0].Get()) body->SetCastShadow(cast);
}

namespace {
constexpr float kTwoPi = 6.2831853f;
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
// Pitch about x: negative swings an arm's hand forward; positive tips the body's top forward.
glm::quat Pitch(float degrees) { return Rotation::FromEuler({degrees, 0, 0}); }
}  // namespace

void PrimitiveCharacter::ApplyPose() {
    const float toilet = Clamp01(toiletSit_);
    const float gebineba = Clamp01(gebineba_);
    const float dance = Clamp01(dance_);
    float sit = std::max(Clamp01(sit_), toilet);
    float drop = 0.35f * sit;
    float swing = std::min(std::abs(speed_), 3.0f) / 3.0f * 40.0f * std::sin(phase_);
    // Anger past half: a sideways tremble and fists raised, growing to full anger.
    const float rage = std::clamp((angriness_ - 0.5f) * 2.0f, 0.0f, 1.0f);
    const float tremble = rage * 0.035f * std::sin(tremblePhase_);

    const AnimatorPose& a = action_;
    const float fight = Clamp01(a.fighting.weight);
    const float receiving = fight * Clamp01(a.fightState - 2.0f);
    const float attacking = fight - receiving;
    // Which fist jabs: state 1 the left, 2 the right; the jab comes and goes twice a clip.
    const float rightJab = Clamp01(a.fightState - 1.0f) * (1.0f - Clamp01(a.fightState - 2.0f));
    const float jab = attacking * std::max(0.0f, std::sin(a.fighting.played * kTwoPi * 2.0f));
    const float hit = Clamp01(a.hit.weight) * (1.0f - Clamp01(a.hit.played));
    const float stomp = Clamp01(a.angry.weight) * std::abs(std::sin(a.angry.played * kTwoPi)) * 0.08f;
    const float slap = Clamp01(a.slap.weight);
    // The broom: the "Brooming" layer (repairs) or the parameter; sweeps on the layer's clip or,
    // without one, on the shared action phase.
    const float broom = std::max(Clamp01(a.brooming.weight), Clamp01(brooming_));
    const float broomPhase = a.brooming.weight > 0.0f ? a.brooming.played * kTwoPi : actionPhase_ * 4.0f;
    const float ap = actionPhase_;
    const float taking = Clamp01(a.taking) * Clamp01(carry_ + 0.5f);
    const float laying = Clamp01(a.laying);
    // The blow that breaks a table: arms up high, then slammed down.
    const float blowUp = a.breakBlow < 0.0f ? 0.0f : 1.0f - Clamp01((a.breakBlow - 0.45f) / 0.25f);
    const float blow = a.breakBlow < 0.0f ? 0.0f : 1.0f;

    // The whole body: leaning forward (+) or back (-) about the hips, and shifted.
    const float lean = 10.0f * attacking - 15.0f * receiving - 28.0f * hit + 20.0f * blow * (1.0f - blowUp) +
                       12.0f * broom;
    const float shake = receiving * 0.03f * std::sin(tremblePhase_ * 0.5f);
    glm::vec3 shift(tremble + shake, stomp - drop, -0.3f * hit + 0.08f * jab);
    shift.y -= gebineba * 0.04f * (0.5f + 0.5f * std::sin(ap * 6.0f));
    shift.y += dance * 0.1f * std::abs(std::sin(ap * 5.0f));
    shift.x += dance * 0.06f * std::sin(ap * 2.5f);
    const glm::vec3 hips(0.0f, 0.45f, 0.0f);
    const glm::quat leanRotation = Pitch(lean);
    // Lying flat to be carried: turned about the body's middle, which ends at the origin.
    const glm::vec3 middle(0.0f, 0.75f, 0.0f);
    const glm::quat layRotation = Pitch(90.0f * laying);

    for (size_t i = 0; i < kPartCount; ++i) {
        MeshRenderer* r = parts_[i].Get();
        if (!r) continue;
        Transform& t = r->GetTransform();
        glm::vec3 p = kParts[i].position;
        glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
        if (i == 1) p.z -= 0.08f * hit - 0.05f * attacking;  // the head snaps back when hit
        if (i == 1) p.z += 0.06f * toilet;                    // head bowed forward on the toilet
        if (i >= 2) {
            // Arms pivot at the shoulder: rotate, then move the centre so the top stays put.
            const bool left = i == 2;
            float side = left ? 1.0f : -1.0f;
            float carry = std::clamp(carry_, 0.0f, 1.0f);
            float pitch = (swing * side * (1.0f - carry) - 80.0f * carry) * (1.0f - rage) - 150.0f * rage;
            float yaw = 0.0f;
            float reach = 0.0f;
            // Fighting: fists up; the jabbing fist straight out, the other guarding the face.
            const float jabbing = left ? 1.0f - rightJab : rightJab;
            const float fightPitch = Mix(-120.0f, -90.0f, jabbing * (jab > 0.0f ? 1.0f : 0.0f));
            pitch = Mix(pitch, fightPitch, attacking);
            reach += 0.22f * jab * jabbing;
            pitch = Mix(pitch, -155.0f, receiving);
            yaw += receiving * 25.0f * side;
            pitch = Mix(pitch, -130.0f, hit);
            if (!left) {
                // The slap: the right arm out level, swept across from the side.
                pitch = Mix(pitch, -90.0f, slap);
                const float sweep = 1.0f - (1.0f - a.slap.played) * (1.0f - a.slap.played);
                yaw += slap * (-70.0f + 140.0f * sweep);
            }
            pitch = Mix(pitch, -40.0f, toilet);                                      // hands on the knees
            pitch = Mix(pitch, -25.0f, gebineba);                                    // hands low in front
            pitch = Mix(pitch, -155.0f + 25.0f * side * std::sin(ap * 5.0f), dance);  // arms up, waving
            pitch = Mix(pitch, -45.0f, broom);
            yaw += broom * 25.0f * std::sin(broomPhase);
            pitch = Mix(pitch, left ? -95.0f : -170.0f, taking);
            pitch = Mix(pitch, Mix(-20.0f, -170.0f, blowUp), blow);
            q = Rotation::FromEuler({pitch, yaw, 0});
            glm::vec3 shoulder = p + glm::vec3(0, 0.3f, 0);
            p = shoulder + q * glm::vec3(0, -0.3f, reach);
        }
        p = hips + leanRotation * (p - hips) + shift;
        q = leanRotation * q;
        p = middle + layRotation * (p - middle) - middle * laying;
        q = layRotation * q;
        t.SetLocalRotation(q);
        t.SetLocalPosition(p);
    }
}

void PrimitiveCharacter::OnLateUpdate() {
    ReadAnimator();
    phase_ += Time::DeltaTime() * std::abs(speed_) * 4.0f;
    if (phase_ > 6.2831853f) phase_ -= 6.2831853f;
    tremblePhase_ += Time::DeltaTime() * 40.0f;
    if (tremblePhase_ > 6.2831853f) tremblePhase_ -= 6.2831853f;
    // Shared by the action motions; wraps after a whole number of every motion's cycles.
    actionPhase_ += Time::DeltaTime();
    if (actionPhase_ > 6.2831853f * 2.0f) actionPhase_ -= 6.2831853f * 2.0f;
    ApplyPose();
}

}  // namespace engine::render
