// Content registrations of the collider, character controller and navigation agent components
// (see EngineClasses.h).

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine::content {
namespace {

// Fields every collider shape shares.
struct ColliderFields {
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};

    // Takes the collider as a parameter because this struct is not a Collider itself; the shape
    // classes below inherit from both and pass *this.
    void ApplyTo(Collider& c) const {
        c.SetTrigger(_isTrigger);
        c.SetCenter(_center);
    }
    // The pointers name members of ColliderFields and convert to members of T because T derives
    // from it, so a single description serves the box, the sphere and the capsule.
    template <class T>
    static void Describe(ClassBuilder<T>& c) {
        c.Field("_isTrigger", &ColliderFields::_isTrigger, false);
        c.Field("_center", &ColliderFields::_center);
    }
};

class ContentBoxCollider : public BoxCollider, public ColliderFields {
public:
    glm::vec3 _size{1.0f};
    // The authored fields must be filled in before this runs, since it is their only reader: a
    // later change to _size does not reach the collider. The base creation comes last so that it
    // finds the trigger flag, centre and size already set.
    void OnCreate() override {
        ColliderFields::ApplyTo(*this);
        SetSize(_size);
        BoxCollider::OnCreate();
    }
};

class ContentSphereCollider : public SphereCollider, public ColliderFields {
public:
    float _radius = 0.5f;
    void OnCreate() override {
        ColliderFields::ApplyTo(*this);
        SetRadius(_radius);
        SphereCollider::OnCreate();
    }
};

class ContentCapsuleCollider : public CapsuleCollider, public ColliderFields {
public:
    float _radius = 0.5f;
    float _height = 2.0f;
    // Same order as the box: shared fields, then the shape's own dimensions, then the base
    // creation.
    void OnCreate() override {
        ColliderFields::ApplyTo(*this);
        SetRadius(_radius);
        SetHeight(_height);
        CapsuleCollider::OnCreate();
    }
};

// The controller is never a trigger; its capsule's bottom stays at the object's position.
class ContentCharacterController : public CharacterController {
public:
    float _radius = 0.5f;
    float _height = 2.0f;
    void OnCreate() override {
        SetRadius(_radius);
        SetHeight(_height);
        // Half the height lifts the capsule so that it stands on the object's position: a height
        // of 2.0 puts the centre at y = 1.0, and the capsule spans 0 to 2. The offset is derived,
        // so the class has no _center field to author.
        SetCenter({0.0f, _height * 0.5f, 0.0f});
        CharacterController::OnCreate();
    }
};

// Holds the agent's authored settings until creation, then passes each to its setter before the
// base creation runs.
class ContentNavMeshAgent : public nav::NavMeshAgent {
public:
    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _updateRotation = true;
    void OnCreate() override {
        SetSpeed(_speed);
        SetAcceleration(_acceleration);
        SetAngularSpeed(_angularSpeed);
        SetStoppingDistance(_stoppingDistance);
        SetRadius(_radius);
        SetHeight(_height);
        SetUpdateRotation(_updateRotation);
        NavMeshAgent::OnCreate();
    }
};

// The lambda is called on the spot, so the registrations run when this constant is initialised.
// Content uses the plain names such as "BoxCollider", which create the Content classes above
// rather than their bases.
[[maybe_unused]] const bool kRegistered = [] {
    Register<ContentBoxCollider, Component>("BoxCollider", [](ClassBuilder<ContentBoxCollider>& c) {
        ColliderFields::Describe(c);
        c.Field("_size", &ContentBoxCollider::_size);
    });
    Register<ContentSphereCollider, Component>("SphereCollider", [](ClassBuilder<ContentSphereCollider>& c) {
        ColliderFields::Describe(c);
        c.Field("_radius", &ContentSphereCollider::_radius, 0.5f);
    });
    Register<ContentCapsuleCollider, Component>("CapsuleCollider", [](ClassBuilder<ContentCapsuleCollider>& c) {
        ColliderFields::Describe(c);
        c.Field("_radius", &ContentCapsuleCollider::_radius, 0.5f);
        c.Field("_height", &ContentCapsuleCollider::_height, 2.0f);
    });
    // Only the size is described here; ColliderFields is left out, so content cannot author a
    // trigger flag or a centre for a controller.
    Register<ContentCharacterController, Component>("CharacterController",
                                                    [](ClassBuilder<ContentCharacterController>& c) {
                                                        c.Field("_radius", &ContentCharacterController::_radius, 0.5f);
                                                        c.Field("_height", &ContentCharacterController::_height, 2.0f);
                                                    });
    Register<ContentNavMeshAgent, Component>("NavMeshAgent", [](ClassBuilder<ContentNavMeshAgent>& c) {
        // The number given with each field repeats the member's initialiser above; change both
        // together.
        c.Field("_speed", &ContentNavMeshAgent::_speed, 3.5f);
        c.Field("_acceleration", &ContentNavMeshAgent::_acceleration, 8.0f);
        c.Field("_angularSpeed", &ContentNavMeshAgent::_angularSpeed, 120.0f);
        c.Field("_stoppingDistance", &ContentNavMeshAgent::_stoppingDistance, 0.0f);
        c.Field("_radius", &ContentNavMeshAgent::_radius, 0.5f);
        c.Field("_height", &ContentNavMeshAgent::_height, 2.0f);
        c.Field("_updateRotation", &ContentNavMeshAgent::_updateRotation, true);
    });
    return true;
}();

}  // namespace
}  // namespace engine::content
