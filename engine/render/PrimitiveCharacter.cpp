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
    AnimatorPose pose = ReadAnimatorPose(*animator, binding_);
    speed_ = pose.speed;
    sit_ = pose.sit;
    carry_ = pose.carry;
    toiletSit_ = pose.toiletSit;
    gebineba_ = pose.gebineba;
    brooming_ = pose.brooming;
    dance_ = pose.dance;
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

void PrimitiveCharacter::ApplyPose() {
    const float toilet = std::clamp(toiletSit_, 0.0f, 1.0f);
    const float gebineba = std::clamp(gebineba_, 0.0f, 1.0f);
    const float broom = std::clamp(brooming_, 0.0f, 1.0f);
    const float dance = std::clamp(dance_, 0.0f, 1.0f);
    float sit = std::max(std::clamp(sit_, 0.0f, 1.0f), toilet);
    float drop = 0.35f * sit;
    float swing = std::min(std::abs(speed_), 3.0f) / 3.0f * 40.0f * std::sin(phase_);
    // Anger past half: a sideways tremble and fists raised, growing to full anger.
    const float rage = std::clamp((angriness_ - 0.5f) * 2.0f, 0.0f, 1.0f);
    const float tremble = rage * 0.035f * std::sin(tremblePhase_);
    const float a = actionPhase_;
    glm::vec3 shift(tremble, -drop, 0.0f);
    shift.y -= gebineba * 0.04f * (0.5f + 0.5f * std::sin(a * 6.0f));
    shift.y += dance * 0.1f * std::abs(std::sin(a * 5.0f));
    shift.x += dance * 0.06f * std::sin(a * 2.5f);
    shift.z += broom * 0.05f;  // leaning into the sweep
    const float sweepYaw = broom * 28.0f * std::sin(a * 4.0f);
    for (size_t i = 0; i < kPartCount; ++i) {
        MeshRenderer* r = parts_[i].Get();
        if (!r) continue;
        Transform& t = r->GetTransform();
        glm::vec3 p = kParts[i].position + shift;
        if (i == 1) p.z += 0.06f * toilet;  // head bowed forward on the toilet
        if (i >= 2) {
            // Arms pivot at the shoulder: rotate, then move the centre so the top stays put.
            float side = i == 2 ? 1.0f : -1.0f;
            float carry = std::clamp(carry_, 0.0f, 1.0f);
            float pitch = swing * side * (1.0f - carry) - 80.0f * carry;
            pitch += (-40.0f - pitch) * toilet;                                          // hands on the knees
            pitch += (-25.0f - pitch) * gebineba;                                        // hands low in front
            pitch += (-60.0f + 8.0f * std::sin(a * 8.0f) - pitch) * broom;              // reaching for the broom
            pitch += (-155.0f + 25.0f * side * std::sin(a * 5.0f) - pitch) * dance;     // arms up, waving in turn
            pitch = pitch * (1.0f - rage) - 150.0f * rage;
            glm::quat q = Rotation::FromEuler({pitch, sweepYaw * (1.0f - rage), 0});
            glm::vec3 shoulder = p + glm::vec3(0, 0.3f, 0);
            t.SetLocalRotation(q);
            t.SetLocalPosition(shoulder + q * glm::vec3(0, -0.3f, 0));
        } else {
            t.SetLocalPosition(p);
        }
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
