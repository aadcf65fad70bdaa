#pragma once
// A source without input: after a start delay (counted once per life of the component) it makes
// fresh objects of one kind and state at a steady rate onto its giver's output stack, pausing
// while that stack holds _resourceStackCapacity objects or more.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "game/bar/resourcing/ResourceGiver.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resources/ResourceState.h"
#include "game/framework/values/ReferenceHolders.h"

namespace barkeep {

class ResourceSpawner : public engine::Component {
public:
    // Raised with true after each spawn and with false on every frame the giver is full.
    // Nothing in the game listens to it.
    engine::Event<bool> SpawningStatusUpdate;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    BarResource* Resource() const { return _resource.Get(); }
    glm::vec3 ResourceGivePoint() const;
    ResourceGiver* Giver() const { return _resourceGiver.Get(); }

    struct Setup {
        ResourceGiver* giver = nullptr;
        IntReferenceHolder* stackCapacity = nullptr;
        engine::Transform* spawnPoint = nullptr;
        BarResource* resource = nullptr;
        ResourceState state = ResourceState::Empty;
        float delayOnProductionStart = 0.0f;
        FloatReferenceHolder* spawnIntervalSeconds = nullptr;
    };
    void Configure(const Setup& setup);

private:
    friend struct ResourceSpawnerFields;
    void ResourcesSpawning();
    void SpawnResource();

    engine::Handle<ResourceGiver> _resourceGiver;
    engine::Handle<IntReferenceHolder> _resourceStackCapacity;
    engine::TransformRef _spawnPoint;
    engine::Handle<BarResource> _resource;
    ResourceState _state = ResourceState::Empty;
    float _delayOnProductionStart = 0.0f;
    float _delayOnStartTimer = 0.0f;
    bool _delayOnStartDone = false;
    engine::Handle<FloatReferenceHolder> _spawnIntervalSecondsHolder;
    float _spawnTimer = 0.0f;
    bool _reportedMissingParts = false;
};

}  // namespace barkeep
