// Content names of the line classes and their designer fields.

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/queue/CustomerSpawner.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/tables/SeatBase.h"
// BezierPathFollower.h needs the direction controller complete (its inline setter).
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/movement/BezierPathFollower.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace barkeep {

// Binds C++ members to the strings content uses for them, with one function for each class that
// has fields or methods to describe. The string and the member pointer are separate, so a member
// can be renamed freely while its string stays; changing the string cuts off content that still
// uses the old one. A derived class does not list its base's fields again: _activeQueue appears
// under QueueActor, not under the navmesh, path or customer functions.
struct QueueFields {
    // The trailing underscore keeps this function from hiding the class Queue, whose name the
    // parameter type needs inside this struct.
    static void Queue_(engine::ClassBuilder<Queue>& c) {
        c.Field("_delayAfterActorReachesDestination", &Queue::_delayAfterActorReachesDestination, 0.1f);
        c.Field("_delayAfterActorFinishesActing", &Queue::_delayAfterActorFinishesActing, 0.1f);
        c.Field("_isPaused", &Queue::_isPaused, false);
        c.Field("_pathCreator", &Queue::_pathCreator);
        c.Field("_distanceBetweenActors", &Queue::_distanceBetweenActors, 3.0f);
        c.Field("_stoppingDistance", &Queue::_stoppingDistance, 0.001f);
        c.Field("_hasMoneyStack", &Queue::_hasMoneyStack, false);
        c.Field("_moneyStack", &Queue::_moneyStack);
        c.Field("_moneyDropInterval", &Queue::_moneyDropInterval, 0.1f);
        // Method ties a string to a member function as Field does to a data member, so the same
        // care applies when renaming.
        c.Method("SetIsPaused", &Queue::SetIsPaused);
    }
    static void Actor(engine::ClassBuilder<QueueActor>& c) { c.Field("_activeQueue", &QueueActor::_activeQueue); }
    static void NavmeshActor(engine::ClassBuilder<QueueActorNavmeshBase>& c) {
        c.Field("_characterController", &QueueActorNavmeshBase::_characterController);
        c.Field("_lookRotationAdjustDuration", &QueueActorNavmeshBase::_lookRotationAdjustDuration, 0.2f);
    }
    static void PathActor(engine::ClassBuilder<QueueActorPathBase>& c) {
        c.Field("_bezierPathFollower", &QueueActorPathBase::_bezierPathFollower);
    }
    static void Customer(engine::ClassBuilder<QueueCustomer>& c) {
        c.Field("_customer", &QueueCustomer::_customer);
        c.Field("_destroyDelayTime", &QueueCustomer::_destroyDelayTime, 10.0f);
        c.Field("_exitPoint", &QueueCustomer::_exitPoint);
        c.Method("FinishActing", &QueueCustomer::FinishActing);
        c.Method("GoToExit", &QueueCustomer::GoToExit);
        c.Method("EjectFromQueue", &QueueCustomer::EjectFromQueue);
    }
    static void Spawner(engine::ClassBuilder<CustomerSpawnerBase>& c) {
        c.Field("_queue", &CustomerSpawnerBase::_queue);
        c.Field("_customerPrefab", &CustomerSpawnerBase::_customerPrefab);
        c.Field("_spawnPoint", &CustomerSpawnerBase::_spawnPoint);
        c.Field("_exitPoint", &CustomerSpawnerBase::_exitPoint);
        c.Field("_spawnInterval", &CustomerSpawnerBase::_spawnInterval, 5.0f);
        c.Field("_spawnTimer", &CustomerSpawnerBase::_spawnTimer, 0.0f);
        c.Field("_maxCustomer", &CustomerSpawnerBase::_maxCustomer, 5);
    }
};

namespace {
// The lambda is called on the spot, so the classes are registered during static initialisation, as
// a side effect of giving this constant its value. Nothing reads the constant, hence maybe_unused.
// If this code is linked from a static library, something must pull its object file in, or the
// registrations do not happen.
[[maybe_unused]] const bool kRegistered = [] {
    // The second template argument names the base class. Bases come before the classes built on
    // them, as with QueueActor, QueueActorNavmeshBase and then QueueCustomer; keep to that order
    // when adding one.
    engine::Register<Queue, engine::Component>("Queue", &QueueFields::Queue_);
    engine::Register<QueueActor, engine::Component>("QueueActor", &QueueFields::Actor);
    engine::Register<QueueActorNavmeshBase, QueueActor>("QueueActorNavmeshBase", &QueueFields::NavmeshActor);
    engine::Register<QueueActorPathBase, QueueActor>("QueueActorPathBase", &QueueFields::PathActor);
    engine::Register<QueueCustomer, QueueActorNavmeshBase>("QueueCustomer", &QueueFields::Customer);
    engine::Register<CustomerSpawnerBase, engine::Component>("CustomerSpawnerBase", &QueueFields::Spawner);
    // No describing function is passed, as this class adds no content fields beyond those of
    // CustomerSpawnerBase.
    engine::Register<BarCustomerSpawner, CustomerSpawnerBase>("BarCustomerSpawner");
    return true;
}();
}  // namespace

}  // namespace barkeep
