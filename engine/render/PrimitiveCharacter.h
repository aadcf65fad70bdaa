#pragma once
// A stand-in character built from primitives: capsule body, sphere head, box arms. A few floats
// pose it each frame: walking speed swings the arms, sitting lowers the body, carrying raises
// the arms forward. Parts are child objects created with the component.

#include <memory>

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
    void SetCarrying(bool carrying) { carry_ = carrying; }
    float Speed() const { return speed_; }

    // Applied to every part (per-renderer overrides; the material stays shared).
    void SetColor(const Color& color);
    void SetAngriness(float angriness);
    void SetCastShadow(bool cast);

    // Parts in child order: 0 body, 1 head, 2 left arm, 3 right arm.
    MeshRenderer* Part(size_t index) const;
    static constexpr size_t kPartCount = 4;

    // Poses the parts for a walk cycle phase; OnUpdate advances the phase with the speed.
    void ApplyPose();

    void OnCreate() override;
    void OnUpdate() override;

private:
    std::shared_ptr<Material> material_;
    Handle<MeshRenderer> parts_[kPartCount];
    float speed_ = 0.0f;
    float sit_ = 0.0f;
    float phase_ = 0.0f;
    bool carry_ = false;
};

}  // namespace engine::render
