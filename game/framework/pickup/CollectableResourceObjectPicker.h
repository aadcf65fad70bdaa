#pragma once
// The player-side receiver of a whole money pile. CollectObjects credits the wallet at once (one
// AmountChanged per object of non-zero value), so the money can be spent before the flight ends;
// then the objects fly in one by one, top of the pile first, spread evenly over the total pick
// time for that many objects, jump to _pickedObjectsParent while shrinking and go back to their
// pools. Every k-th object plays the pickup sound when it lands; the pickup effect shows the
// collected amount per resource kind.
//
// The sound goes through AudioManager; the pickup effect is the kind's collect playable (a
// PlayablePooledResourcePickup of the playable manager), parented to the picked-objects
// transform and played there with "+N" and two bursts sized to the amount. A kind without a
// collect effect, or whose effect has no pool, shows none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class ResourceObject;

class CollectableResourceObjectPicker : public engine::Component {
public:
    enum class ParticlesPlayMode : std::int32_t {
        None = 0,
        FixedTime = 1,    // wait _particlesPlayTime seconds
        PartialTime = 2,  // wait _particlesPlayTime x the total pick time
    };

    // The objects of a pile, bottom to top. Missing entries are skipped.
    void CollectObjects(const std::vector<ResourceObject*>& resourceObjects);

    // Raised by every picker for each kind a pile added to the wallet, with the value added.
    static engine::Event<barkeep::Resource*, int>& Collected();
    // The same, raised by this picker only (for what shows the pickup where it happened).
    engine::Event<barkeep::Resource*, int>& CollectedHere() { return _collectedHere; }

    // clamp(ceiling(multiplier x value), min, max).
    static int BurstCount(float multiplier, int value, int minCount, int maxCount);
    // How many of n objects must have left after `elapsed` seconds at `interval` seconds apart.
    static int LaunchedCount(float elapsed, float interval, int n);
    // The value as the effect writes it: "+0" format.
    static std::string FormatAmount(int value);

    void OnDisable() override;
    void OnDestroy() override;

    // For pickers set up in code (tests, tools); content sets these through the registry.
    void SetPickedObjectsParent(engine::Transform* parent) { _pickedObjectsParent = parent; }
    void SetTotalPickTimeCurve(engine::AnimationCurve curve) { _totalPickTimeCurve = std::move(curve); }
    void SetAudio(engine::AnimationCurve intervalCurve, std::string audioId) {
        _audioIntervalCurve = std::move(intervalCurve);
        _audioId = std::move(audioId);
    }
    void SetParticles(ParticlesPlayMode mode, float playTime) {
        _playParticlesMode = mode;
        _particlesPlayTime = playTime;
    }
    void SetTweens(const ObjectJumpTweenSettings& jump, const ObjectScaleTweenSettings& scale, float scaleStartDelay) {
        _jumpTweenSettings = jump;
        _scaleTweenSettings = scale;
        _scaleStartDelay = scaleStartDelay;
    }
    // Objects taken from a pile and not yet launched.
    int PendingCount() const;

private:
    friend struct CollectableResourceObjectPickerFields;

    struct Flight {
        std::vector<engine::Handle<ResourceObject>> objects;  // launch order: top of the pile first
        int launched = 0;
        float interval = 0.0f;
        int audioInterval = 0;
    };

    engine::Routine FlightRoutine(Flight* flight);
    // The value collected per kind, in order of first appearance.
    struct KindSum {
        engine::Handle<barkeep::Resource> Resource;
        int Value = 0;
    };
    engine::Routine EffectRoutine(float wait, std::vector<KindSum> sums);
    void Launch(ResourceObject& object, bool playsAudio);
    void PlayCollectEffects(const std::vector<KindSum>& sums);
    // Sends the objects that never left back to their pools (the flights cannot go on).
    void AbandonFlights();

    engine::TransformRef _pickedObjectsParent;
    engine::AnimationCurve _totalPickTimeCurve;
    ObjectJumpTweenSettings _jumpTweenSettings;
    ObjectScaleTweenSettings _scaleTweenSettings;
    float _scaleStartDelay = 0.4f;
    engine::AnimationCurve _audioIntervalCurve;
    std::string _audioId;
    ParticlesPlayMode _playParticlesMode = ParticlesPlayMode::None;
    float _particlesPlayTime = 0.0f;
    int _minParticleBurstCount = 2;
    int _maxParticleBurstCount = 30;
    float _burstCountMultiplier1 = 0.2f;
    float _burstCountMultiplier2 = 0.15f;

    std::vector<std::unique_ptr<Flight>> _flights;
    engine::Event<barkeep::Resource*, int> _collectedHere;
};

}  // namespace barkeep
