#pragma once
// The pickup effect of a resource kind: a particle burst (two bursts sized to the amount) and a
// floating "+N" text with the kind's icon from the text pool _playableTextId. The text pool is
// looked up when the instance is created; without one the text is skipped.
//
// A pickup may be parented to a moving transform (the player's hand) while it plays; on release
// it goes back under the parent it was created under (the scene root when none), so a pooled
// pickup never stays under a destroyed parent.

#include <memory>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/TransformRef.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/effects/PlayablePooledObject.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

struct PlayablePooledResourcePickupFields;

class PlayablePooledResourcePickup : public PlayablePooledObject {
public:
    void Create() override;
    void Despawn() override;

    // The particles, then the sound.
    void Play() override;
    void Play(const glm::vec3& worldPosition);
    // Also the text effect at the same position, with the kind's icon.
    void Play(const glm::vec3& worldPosition, const std::string& text);
    // Burst i gets emissionCounts[i] first.
    void Play(const glm::vec3& worldPosition, const std::string& text, std::span<const int> emissionCounts);

    PlayablePooledResourcePickup& SetParent(engine::Transform* parent);
    // The particle system's burst `index` gets the constant `count`; its other settings stay.
    void UpdateBurstCount(int index, int count);

    engine::render::ParticleSystem* Particles() const { return _particles.Get(); }
    Resource* PickedResource() const { return _resource.Get(); }
    bool HasTextPool() const { return _playableTextObjectPool != nullptr; }

private:
    friend struct PlayablePooledResourcePickupFields;

    std::string _playableTextId;
    std::string _audioClipId;
    engine::Handle<engine::render::ParticleSystem> _particles;
    engine::Handle<Resource> _resource;
    std::shared_ptr<PlayableObjectPool> _playableTextObjectPool;
    engine::TransformRef _homeParent;
};

}  // namespace barkeep
