/*
 * Plays a pickup burst with its sound and, when a text pool was found, a floating label taken from
 * that second pool. The Play overloads call one another: burst counts first, then the text
 * version, then placement, then particles and sound. Create looks up the pool and records the home
 * parent, and Despawn uses that parent to undo what SetParent did.
 */
#include "game/framework/effects/PlayablePooledResourcePickup.h"

#include "engine/render/ParticleSystem.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/effects/PlayableTextWithImage.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

void PlayablePooledResourcePickup::Create() {
    PlayablePooledObject::Create();
    // Recorded before a user can call SetParent, so it is the parent the instance was created
    // under.
    _homeParent = engine::TransformRef(GetTransform().Parent());
    if (engine::render::ParticleSystem* p = _particles.Get()) {
        p->Settings().playOnEnable = false;
        p->Stop(true);
    }
    // The lookup happens only here: if the key has no pool yet, this instance plays without text
    // from then on.
    _playableTextObjectPool = _playableTextId.empty() ? nullptr : PlayableManager::GetPool(_playableTextId);
}

void PlayablePooledResourcePickup::Despawn() {
    PlayablePooledObject::Despawn();
    GetTransform().SetParent(_homeParent.Get(), true);
}

void PlayablePooledResourcePickup::Play() {
    if (engine::render::ParticleSystem* p = _particles.Get()) p->Play();
    AudioManager::Play(_audioClipId);
}

void PlayablePooledResourcePickup::Play(const glm::vec3& worldPosition) {
    SetWorldPosition(worldPosition);
    Play();
}

void PlayablePooledResourcePickup::Play(const glm::vec3& worldPosition, const std::string& text) {
    Play(worldPosition);
    // Burst and sound have already started, so a missing pool or a label of another type costs
    // only the text.
    if (!_playableTextObjectPool) return;
    auto* label = _playableTextObjectPool->GetObject<PlayableTextWithImageAnimation>();
    if (!label) return;
    label->SetPosition(worldPosition);
    // Without a resource the label keeps its default icon, which it put back on its last release.
    if (const Resource* kind = _resource.Get()) label->SetSprite(kind->Icon());
    label->SetText(text).Play();
}

void PlayablePooledResourcePickup::Play(const glm::vec3& worldPosition, const std::string& text,
                                        std::span<const int> emissionCounts) {
    // Counts {3, 12} give burst 0 three particles and burst 1 twelve. They are set before playing
    // so this burst uses them; an empty span leaves the bursts as they are.
    for (size_t i = 0; i < emissionCounts.size(); ++i) UpdateBurstCount(static_cast<int>(i), emissionCounts[i]);
    Play(worldPosition, text);
}

PlayablePooledResourcePickup& PlayablePooledResourcePickup::SetParent(engine::Transform* parent) {
    GetTransform().SetParent(parent, true);
    return *this;
}

void PlayablePooledResourcePickup::UpdateBurstCount(int index, int count) {
    engine::render::ParticleSystem* p = _particles.Get();
    // A negative index must stop here, since the cast to size_t would turn -1 into a huge one.
    if (!p || index < 0) return;
    p->SetBurstCount(static_cast<size_t>(index), count);
}

struct PlayablePooledResourcePickupFields {
    static void Describe(engine::ClassBuilder<PlayablePooledResourcePickup>& c) {
        using P = PlayablePooledResourcePickup;
        c.Field("_playableTextId", &P::_playableTextId);
        c.Field("_audioClipId", &P::_audioClipId);
        c.Field("_particles", &P::_particles);
        c.Field("_resource", &P::_resource);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PlayablePooledResourcePickup, PlayablePooledObject>(
         "PlayablePooledResourcePickup", &PlayablePooledResourcePickupFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
