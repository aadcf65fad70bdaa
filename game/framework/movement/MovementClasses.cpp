// Content names of the character movement components.

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/framework/movement/BezierPathFollower.h"
#include "game/framework/movement/CharacterAnimation.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/movement/FollowTargetProviders.h"
#include "game/framework/movement/InputProviders.h"
#include "game/framework/movement/JoystickInput.h"
#include "game/framework/movement/TransformComponents.h"

namespace barkeep {

// Ties the movement components to the names that content uses for them. Each static function
// describes the members of one class through a builder; they sit together in this struct because
// the component classes befriend it, which opens their private fields. During static
// initialization a lambda then registers each class under its string name, with its base and,
// where it lists members of its own, its describing function. The strings are separate from the
// C++ identifiers, so renaming a member or class in code must leave them as they are, or existing
// content no longer matches.
struct MovementFields {
    using DestinationBase = CharacterControllerDestinationBase;
    using DirectionBase = CharacterControllerDirectionBase;

    // Holds what the destination controllers have in common. CharacterControllerDestination and
    // UnitMovementDestination are registered with this class as their base and list only what they
    // add, so a field meant for both belongs here.
    static void Destination(engine::ClassBuilder<DestinationBase>& c) {
        c.Field("_agent", &DestinationBase::_agent);
        c.Field("_rotationUpdater", &DestinationBase::_rotationUpdater, DestinationBase::RotationUpdater::None);
        c.Field("_moveSpeedAffectsRotationSpeed", &DestinationBase::_moveSpeedAffectsRotationSpeed, true);
        c.Field("_rotationSpeed", &DestinationBase::_rotationSpeed, 360.0f);
        c.Field("_moveIntensity", &DestinationBase::_moveIntensity, 1.0f);
        c.Method("SetMoveIntensity", &DestinationBase::SetMoveIntensity);
        c.Method("ClearOneTimeDestinationReachCallback", &DestinationBase::ClearOneTimeDestinationReachCallback);
    }
    // Adds only the base speed to the shared list, and passes no default for it.
    static void DestinationByValue(engine::ClassBuilder<CharacterControllerDestination>& c) {
        c.Field("_baseMoveSpeed", &CharacterControllerDestination::_baseMoveSpeed);
    }
    // Takes a unit where CharacterControllerDestination takes a base speed.
    static void DestinationByUnit(engine::ClassBuilder<UnitMovementDestination>& c) {
        c.Field("_unit", &UnitMovementDestination::_unit);
    }
    // The counterpart of Destination for controllers steered by a direction. Both lists carry the
    // rotation speed and the flag that couples it to move speed, with equal defaults of 360 and
    // true, so a change to one usually concerns the other. Move intensity differs: it starts at 0
    // here and at 1 there.
    static void Direction(engine::ClassBuilder<DirectionBase>& c) {
        c.Field("_characterController", &DirectionBase::_characterController);
        c.Field("_gravityMultiplier", &DirectionBase::_gravityMultiplier, 1.0f);
        c.Field("_updateRotation", &DirectionBase::_updateRotation, true);
        c.Field("_moveSpeedAffectsRotationSpeed", &DirectionBase::_moveSpeedAffectsRotationSpeed, true);
        c.Field("_rotationSpeed", &DirectionBase::_rotationSpeed, 360.0f);
        c.Field("_moveDirection", &DirectionBase::_moveDirection, glm::vec3(0.0f));
        c.Field("_moveIntensity", &DirectionBase::_moveIntensity, 0.0f);
        c.Method("SetMoveIntensity", &DirectionBase::SetMoveIntensity);
    }
    static void DirectionByValue(engine::ClassBuilder<CharacterControllerDirection>& c) {
        c.Field("_baseMoveSpeed", &CharacterControllerDirection::_baseMoveSpeed);
    }
    // JoystickInputBinder::OnUpdate returns early unless both references resolve, so content has
    // to fill in both unless code calls Configure.
    static void Binder(engine::ClassBuilder<JoystickInputBinder>& c) {
        c.Field("_joystick", &JoystickInputBinder::_joystick);
        c.Field("_input", &JoystickInputBinder::_input);
    }
    // The three defaults also stand in the member initializers and in the default arguments of
    // Configure, so change all three places together. With these values a push of 0.5 gives
    // intensity 1; for a speed that follows the stick, content has to lower _minMoveIntensity, and
    // with 0.2 the same push gives 0.5.
    static void Directional(engine::ClassBuilder<DirectionalMovementInputProvider>& c) {
        c.Field("_input", &DirectionalMovementInputProvider::_input);
        c.Field("_target", &DirectionalMovementInputProvider::_target);
        c.Field("_accountForCameraRotation", &DirectionalMovementInputProvider::_accountForCameraRotation, true);
        c.Field("_inputThreshold", &DirectionalMovementInputProvider::_inputThreshold, 0.1f);
        c.Field("_minMoveIntensity", &DirectionalMovementInputProvider::_minMoveIntensity, 1.0f);
    }
    // The same member that SetTarget writes. While it is unset, touches have no effect.
    static void GroundClick(engine::ClassBuilder<GroundClickDestinationProvider>& c) {
        c.Field("_target", &GroundClickDestinationProvider::_target);
    }
    // Shared by both follow providers, which add their own controller and speed settings.
    // Providing is off at start by default, and the two methods are listed so that it can be
    // switched by name.
    static void Follow(engine::ClassBuilder<FollowTargetProviderBase>& c) {
        c.Field("_followTransform", &FollowTargetProviderBase::_followTransform);
        c.Field("_updateMode", &FollowTargetProviderBase::_updateMode,
                FollowTargetProviderBase::TargetUpdateMode::EveryFrame);
        c.Field("_updateInterval", &FollowTargetProviderBase::_updateInterval, 0.1f);
        c.Field("_playOnStart", &FollowTargetProviderBase::_playOnStart, false);
        c.Method("StartProviding", &FollowTargetProviderBase::StartProviding);
        c.Method("StopProviding", &FollowTargetProviderBase::StopProviding);
    }
    // The controller and the speed setting are listed here and again in FollowDirection, not in
    // the shared base list, so a change to their content names has to be made twice.
    static void FollowDestination(engine::ClassBuilder<FollowTargetDestinationProvider>& c) {
        c.Field("_controller", &FollowTargetDestinationProvider::_controller);
        c.Field("_speedByRemainingDistance", &FollowTargetDestinationProvider::_speedByRemainingDistance);
    }
    // Matches FollowDestination except for the stopping distance, which only this provider lists.
    static void FollowDirection(engine::ClassBuilder<FollowTargetDirectionProvider>& c) {
        c.Field("_controller", &FollowTargetDirectionProvider::_controller);
        c.Field("_speedByRemainingDistance", &FollowTargetDirectionProvider::_speedByRemainingDistance);
        c.Field("_stoppingDistance", &FollowTargetDirectionProvider::_stoppingDistance, 0.0f);
    }
    static void PathFollower(engine::ClassBuilder<BezierPathFollower>& c) {
        c.Field("_controller", &BezierPathFollower::_controller);
        // The content name and the member differ here: content says _path while the code calls it
        // _pathSource. Making the string match the member would cut off existing content.
        c.Field("_path", &BezierPathFollower::_pathSource);
        c.Method("SetDesiredDistanceOnPath", &BezierPathFollower::SetDesiredDistanceOnPath);
    }
    static void AnimationController(engine::ClassBuilder<CharacterAnimationController>& c) {
        c.Field("_animator", &CharacterAnimationController::_animator);
        c.Field("_characterControllerObject", &CharacterAnimationController::_characterControllerObject);
        c.Field("_speedParameterName", &CharacterAnimationController::_speedParameterName);
    }
    // Lists methods only. Without this function the class could still be registered, but its two
    // step calls would have no content names.
    static void StepObserver(engine::ClassBuilder<CharacterStepObserver>& c) {
        c.Method("LeftStep", &CharacterStepObserver::LeftStep);
        c.Method("RightStep", &CharacterStepObserver::RightStep);
    }
    static void UpperBody(engine::ClassBuilder<CharacterAnimationUpperBodyController>& c) {
        c.Field("_animator", &CharacterAnimationUpperBodyController::_animator);
        c.Field("_tweenTime", &CharacterAnimationUpperBodyController::_tweenTime, 0.25f);
        c.Method("RaiseHands", &CharacterAnimationUpperBodyController::RaiseHands);
    }
    // The same two members that SetFollower writes. They have to be in place before OnStart, which
    // measures the offset from them once. _offset and _hadFollower are left out because OnStart
    // works them out.
    static void Follower(engine::ClassBuilder<ObjectFollower>& c) {
        c.Field("_unparentAtStart", &ObjectFollower::_unparentAtStart, false);
        c.Field("_follower", &ObjectFollower::_follower);
    }
    static void IgnoreParentRotation(engine::ClassBuilder<TransformIgnoreParentRotation>& c) {
        // A bit mask and not an axis index: x is 1, y is 2 and z is 4, so 5 ignores x and z. The
        // default 0 takes all three angles from the parent.
        c.Field("_ignoredRotationAxis", &TransformIgnoreParentRotation::_ignoredRotationAxis, 0);
    }
    // _isGlobal decides how _rotation is read: as world angles when true, and by default as angles
    // relative to the parent.
    static void RotationSetter(engine::ClassBuilder<TransformRotationSetter>& c) {
        c.Field("_isGlobal", &TransformRotationSetter::_isGlobal, false);
        c.Field("_rotation", &TransformRotationSetter::_rotation, glm::vec3(0.0f));
    }
    // Each angle has its own flag so that 0 remains a usable value: with _changeY on, a _yValue of
    // 0 sets that angle to 0, and with it off the value is ignored.
    static void GlobalRotationAtStart(engine::ClassBuilder<ChangeGlobalRotationAtStart>& c) {
        c.Field("_changeX", &ChangeGlobalRotationAtStart::_changeX, false);
        c.Field("_xValue", &ChangeGlobalRotationAtStart::_xValue, 0.0f);
        c.Field("_changeY", &ChangeGlobalRotationAtStart::_changeY, false);
        c.Field("_yValue", &ChangeGlobalRotationAtStart::_yValue, 0.0f);
        c.Field("_changeZ", &ChangeGlobalRotationAtStart::_changeZ, false);
        c.Field("_zValue", &ChangeGlobalRotationAtStart::_zValue, 0.0f);
    }
};

namespace {
// The bool only gives the lambda a place to run during static initialization, so nobody has to
// call it. Leaving this source out of the build would lose the names without a compile error.
[[maybe_unused]] const bool kRegistered = [] {
    using engine::Component;
    using F = MovementFields;
    // The second type argument links a class to its base, which is why the derived describing
    // functions do not repeat the base's fields. A new controller should name its nearest
    // registered base here, not Component.
    engine::Register<CharacterControllerDestinationBase, Component>("CharacterControllerDestinationBase", &F::Destination);
    engine::Register<CharacterControllerDestination, CharacterControllerDestinationBase>(
        "CharacterControllerDestination", &F::DestinationByValue);
    engine::Register<UnitMovementDestination, CharacterControllerDestinationBase>("UnitMovementDestination",
                                                                                  &F::DestinationByUnit);
    engine::Register<CharacterControllerDirectionBase, Component>("CharacterControllerDirectionBase", &F::Direction);
    engine::Register<CharacterControllerDirection, CharacterControllerDirectionBase>("CharacterControllerDirection",
                                                                                     &F::DirectionByValue);
    // Has no describing function, so no members are listed for it beyond those of the direction
    // base.
    engine::Register<UnitMovementDirection, CharacterControllerDirectionBase>("UnitMovementDirection");
    // An asset, not a component, so that a binder and a provider on different objects can refer to
    // the same one. Its direction is runtime state and is not listed as a field.
    engine::Register<JoystickInputSO, engine::Asset>("JoystickInputSO");
    engine::Register<JoystickInputBinder, Component>("JoystickInputBinder", &F::Binder);
    engine::Register<DirectionalMovementInputProvider, Component>("DirectionalMovementInputProvider", &F::Directional);
    engine::Register<GroundClickDestinationProvider, Component>("GroundClickDestinationProvider", &F::GroundClick);
    engine::Register<FollowTargetProviderBase, Component>("FollowTargetProviderBase", &F::Follow);
    engine::Register<FollowTargetDestinationProvider, FollowTargetProviderBase>("FollowTargetDestinationProvider",
                                                                                &F::FollowDestination);
    engine::Register<FollowTargetDirectionProvider, FollowTargetProviderBase>("FollowTargetDirectionProvider",
                                                                              &F::FollowDirection);
    engine::Register<BezierPathFollower, Component>("BezierPathFollower", &F::PathFollower);
    engine::Register<CharacterAnimationController, Component>("CharacterAnimationController", &F::AnimationController);
    // Registered under MoveIntensitySource, not directly under Component like its neighbours.
    engine::Register<CharacterMoveIntensityTracker, MoveIntensitySource>("CharacterMoveIntensityTracker");
    engine::Register<CharacterStepObserver, Component>("CharacterStepObserver", &F::StepObserver);
    engine::Register<CharacterAnimationUpperBodyController, Component>("CharacterAnimationUpperBodyController",
                                                                       &F::UpperBody);
    engine::Register<ObjectFollower, Component>("ObjectFollower", &F::Follower);
    // Needs no settings, since it asks for the main camera every frame.
    engine::Register<LookAtCamera, Component>("LookAtCamera");
    engine::Register<TransformIgnoreParentRotation, Component>("TransformIgnoreParentRotation", &F::IgnoreParentRotation);
    engine::Register<TransformRotationSetter, Component>("TransformRotationSetter", &F::RotationSetter);
    engine::Register<ChangeGlobalRotationAtStart, Component>("ChangeGlobalRotationAtStart", &F::GlobalRotationAtStart);
    engine::Register<CanvasCameraFinder, Component>("CanvasCameraFinder");
    // The interfaces have pure virtual functions and no data, so there is nothing to create or
    // describe; only their names are registered.
    engine::RegisterKind<IMovingObject>("IMovingObject");
    engine::RegisterKind<ICharacterMovementController>("ICharacterMovementController");
    return true;
}();
}  // namespace

}  // namespace barkeep
