/*
 * Turns player input into orders for movement controllers. The binder copies the on-screen stick's
 * direction into a shared JoystickInputSO, and the directional provider reads it from there and
 * sets a direction and an intensity on its target. Touches on the ground take a separate path,
 * from camera ray to physics hit to destination. The references are handles resolved again on each
 * update, so a missing input or target only skips that frame's work.
 */
#include "game/framework/movement/InputProviders.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/ui/Input.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/movement/JoystickInput.h"
#include "game/framework/movement/MainCameraAccess.h"
#include "game/framework/movement/Rotation.h"

namespace barkeep {

// --- joystick binder ------------------------------------------------------------------------

void JoystickInputBinder::Configure(engine::ui::OnScreenJoystick* joystick, JoystickInputSO* input) {
    _joystick = joystick;
    _input = input;
}

// The asset keeps its last value until somebody writes it, so without this its readers would go on
// seeing the last push after the binder is disabled.
void JoystickInputBinder::Zero() {
    if (JoystickInputSO* input = _input.Get()) input->SetDirection({0.0f, 0.0f});
}

void JoystickInputBinder::OnEnable() { Zero(); }
void JoystickInputBinder::OnDisable() { Zero(); }

void JoystickInputBinder::OnUpdate() {
    JoystickInputSO* input = _input.Get();
    engine::ui::OnScreenJoystick* joystick = _joystick.Get();
    if (!input || !joystick) return;
    joystick->Poll();  // this frame's stick, whichever of the two runs first
    input->SetDirection(joystick->Direction());
}

// --- directional movement ------------------------------------------------------------------

void DirectionalMovementInputProvider::Configure(JoystickInputSO* input, CharacterControllerDirectionBase* target,
                                                 bool accountForCameraRotation, float inputThreshold,
                                                 float minMoveIntensity) {
    _input = input;
    _target = target;
    _accountForCameraRotation = accountForCameraRotation;
    _inputThreshold = inputThreshold;
    _minMoveIntensity = minMoveIntensity;
}

void DirectionalMovementInputProvider::OnUpdate() {
    JoystickInputSO* input = _input.Get();
    CharacterControllerDirectionBase* target = _target.Get();
    if (!input || !target) return;
    const glm::vec2 d = input->Direction();
    const float m = glm::length(d);
    // Both values are cleared, or the target would keep the order from the last push. A length
    // exactly at the threshold already counts as a push.
    if (m < _inputThreshold) {
        target->SetMoveDirection(glm::vec3(0.0f));
        target->SetMoveIntensity(0.0f);
        return;
    }
    // Guards the division when the threshold is 0 or less and the stick is at rest.
    const glm::vec2 n = m > 0.00001f ? d / m : glm::vec2(0.0f);
    glm::vec3 direction(n.x, 0.0f, n.y);
    // With a camera yaw of 90, pushing the stick up gives (0, 0, 1) and comes out as (1, 0, 0),
    // which is away from the viewer.
    if (_accountForCameraRotation) direction = RotateAboutUp(direction, MainCameraYawDegrees());
    target->SetMoveDirection(direction);
    // With a minimum of 0.2, a push of 0.5 stays 0.5 and one of 0.15 is raised to 0.2.
    target->SetMoveIntensity(std::max(m, _minMoveIntensity));
}

// --- tap on the ground ----------------------------------------------------------------------

void GroundClickDestinationProvider::SetTarget(CharacterControllerDestinationBase* target) { _target = target; }

void GroundClickDestinationProvider::OnUpdate() {
    namespace input = engine::ui::Input;
    if (input::TouchCount() < 2) return;
    const engine::ui::Touch first = input::GetTouch(0);
    // Only the frame in which touch 0 begins counts, so holding or dragging it sends no further
    // destinations.
    if (first.phase != engine::ui::TouchPhase::Began) return;
    CharacterControllerDestinationBase* target = _target.Get();
    if (!target) return;
    const std::optional<CameraRay> ray = MainCameraRay(first.position);
    if (!ray) return;
    // The ray tests all layers up to a length of 1000, so the hit need not be ground. A miss
    // leaves the target's earlier destination untouched.
    const auto hit = engine::PhysicsWorld::Of(GetWorld()).Raycast(ray->origin, ray->direction, 1000.0f,
                                                                  engine::kAllLayers);
    if (hit) target->SetDestination(hit->point);
}

}  // namespace barkeep
