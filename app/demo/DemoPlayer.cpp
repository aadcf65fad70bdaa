/*
 * Moves the player each frame from a two-axis input, then turns it and sets its walking speed from
 * that same input.
 */
#include "demo/DemoPlayer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Input.h"
#include "engine/ui/OnScreenJoystick.h"

namespace demo {

void DemoPlayer::OnUpdate() {
    engine::ui::OnScreenJoystick* joystick = _joystick.Get();
    // The keyboard is read only when no joystick is linked; an idle joystick does not fall back to
    // it.
    glm::vec2 input = joystick ? joystick->Direction() : engine::ui::Input::KeyboardDirection();
    // The camera looks along +z, so joystick up walks away from it.
    glm::vec3 motion = glm::vec3(input.x, 0.0f, input.y) * _speed * engine::Time::DeltaTime();
    if (auto* controller = GetComponent<engine::CharacterController>())
        controller->Move(motion);
    else
        GetTransform().SetPosition(GetTransform().Position() + motion);
    float speed = glm::length(input) * _speed;
    // Below this speed the last facing is kept; atan2(0, 0) would turn a stopped player back to
    // yaw 0.
    if (speed > 0.01f) {
        // With x passed first, yaw is measured from +z: input (0, 1) gives 0 degrees and (1, 0)
        // gives 90.
        float yaw = glm::degrees(std::atan2(input.x, input.y));
        GetTransform().SetRotation(engine::Rotation::FromEuler({0.0f, yaw, 0.0f}));
    }
    if (auto* character = GetComponent<engine::render::PrimitiveCharacter>()) character->SetSpeed(speed);
}

}  // namespace demo

using demo::DemoPlayer;

BARKEEP_REGISTER_CLASS(DemoPlayer, engine::Component) {
    c.Field("_joystick", &DemoPlayer::_joystick);
    c.Field("_speed", &DemoPlayer::_speed, 3.0f);
}
