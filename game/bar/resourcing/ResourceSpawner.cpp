/*
 * Turns frame time into new objects for a giver's stack. OnUpdate runs ResourcesSpawning, which
 * first lets the start delay pass, then counts _spawnTimer towards the interval and calls
 * SpawnResource when it is reached. The object comes from the pool, is placed at the spawn point
 * and passes to the giver, whose ObjectCount in turn decides whether the next frame may count.
 */
#include "game/bar/resourcing/ResourceSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace barkeep {

void ResourceSpawner::OnEnable() {
    if (BarManager* manager = BarManager::Instance()) manager->RegisterResourceSpawner(this);
}

void ResourceSpawner::OnDisable() {
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterResourceSpawner(this);
}

void ResourceSpawner::OnUpdate() { ResourcesSpawning(); }

void ResourceSpawner::ResourcesSpawning() {
    // OnEnable and OnDisable leave the timer and the flag alone, so a component enabled again does
    // not wait a second time.
    if (!_delayOnStartDone) {
        _delayOnStartTimer += engine::Time::DeltaTime();
        if (_delayOnStartTimer < _delayOnProductionStart) return;
        _delayOnStartDone = true;
    }
    ResourceGiver* giver = _resourceGiver.Get();
    IntReferenceHolder* capacity = _resourceStackCapacity.Get();
    if (!giver || !capacity) {
        // Logged once, but the handles are read again every frame, so production begins as soon as
        // both parts are set.
        if (!_reportedMissingParts)
            engine::Log::Error("ResourceSpawner: the giver or the stack capacity is not set; nothing is spawned", this);
        _reportedMissingParts = true;
        return;
    }
    if (giver->ObjectCount() < capacity->IntReference().Value()) {
        _spawnTimer += engine::Time::DeltaTime();
        FloatReferenceHolder* interval = _spawnIntervalSecondsHolder.Get();
        // The timer restarts from zero and the surplus is dropped: with an interval of 1 s and
        // frames of 0.3 s, an object comes every 1.2 s. Without an interval holder the limit is 0,
        // which means one object per frame until the stack is full. While it is full the timer
        // keeps its value.
        if (_spawnTimer >= (interval ? interval->FloatReference().Value() : 0.0f)) {
            SpawnResource();
            _spawnTimer = 0.0f;
        }
    } else {
        SpawningStatusUpdate.Raise(false);
    }
}

// Uses _resourceGiver unchecked, so it may run only after the check in ResourcesSpawning. The
// object is placed before the giver receives it.
void ResourceSpawner::SpawnResource() {
    BarResourceObject* object = BarResourceObjectPool::Get(_resource.Get(), _state, glm::vec3(0.0f));
    if (!object) return;  // the pool has logged why
    if (const engine::Transform* point = _spawnPoint.Get()) object->Transform().SetPosition(point->Position());
    object->Transform().SetLocalEulerAngles(glm::vec3(0.0f));
    _resourceGiver->ReceiveObject(object);
    SpawningStatusUpdate.Raise(true);
}

glm::vec3 ResourceSpawner::ResourceGivePoint() const {
    const ResourceGiver* giver = _resourceGiver.Get();
    return giver ? giver->TriggerPoint() : GetTransform().Position();
}

void ResourceSpawner::Configure(const Setup& s) {
    _resourceGiver = s.giver;
    _resourceStackCapacity = s.stackCapacity;
    _spawnPoint = s.spawnPoint;
    _resource = s.resource;
    _state = s.state;
    _delayOnProductionStart = s.delayOnProductionStart;
    _spawnIntervalSecondsHolder = s.spawnIntervalSeconds;
}

struct ResourceSpawnerFields {
    static void Describe(engine::ClassBuilder<ResourceSpawner>& c) {
        c.Field("_resourceGiver", &ResourceSpawner::_resourceGiver);
        c.Field("_resourceStackCapacity", &ResourceSpawner::_resourceStackCapacity);
        c.Field("_spawnPoint", &ResourceSpawner::_spawnPoint);
        c.Field("_resource", &ResourceSpawner::_resource);
        c.Field("_state", &ResourceSpawner::_state, ResourceState::Empty);
        c.Field("_delayOnProductionStart", &ResourceSpawner::_delayOnProductionStart, 0.0f);
        c.Field("_spawnIntervalSecondsHolder", &ResourceSpawner::_spawnIntervalSecondsHolder);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceSpawner, engine::Component>("ResourceSpawner", &ResourceSpawnerFields::Describe), true);
}  // namespace

}  // namespace barkeep
