#pragma once
// The joystick's direction shared between its binder and the movement providers.
// JoystickInputSO holds it (each axis -1..1, zero when idle); JoystickInputBinder copies the
// on-screen joystick's direction into it every frame and zeroes it when enabled and disabled.

#include <glm/vec2.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/ExecutionOrder.h"

namespace engine::ui {
class OnScreenJoystick;
}

namespace barkeep {

class JoystickInputSO : public engine::Asset {
public:
    const glm::vec2& Direction() const { return _direction; }
    void SetDirection(const glm::vec2& direction) { _direction = direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    bool HasInput() const { return _direction != glm::vec2(0.0f); }
    void UpdateInput(float x, float y) { _direction = {x, y}; }

private:
    glm::vec2 _direction{0.0f};
};

class JoystickInputBinder : public engine::Component {
public:
    // After the on-screen joystick, before the characters that read the direction.
    int ExecutionOrder() const override { return ExecutionOrder::JoystickInput; }

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void Configure(engine::ui::OnScreenJoystick* joystick, JoystickInputSO* input);

private:
    friend struct MovementFields;
    void Zero();
    engine::Handle<engine::ui::OnScreenJoystick> _joystick;
    engine::Handle<JoystickInputSO> _input;
};

}  // namespace barkeep
