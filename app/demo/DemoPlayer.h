#pragma once
// The demo's player: walks where the on-screen joystick (or WASD / arrows) points, through its
// character controller when it has one, turns to face the way it walks and drives the walking
// pose of its primitive character.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class OnScreenJoystick;
}

namespace demo {

class DemoPlayer : public engine::Component {
public:
    engine::Handle<engine::ui::OnScreenJoystick> _joystick;
    float _speed = 3.0f;

    void OnUpdate() override;
};

}  // namespace demo
