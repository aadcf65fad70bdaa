/*
 * Credits a pile's value to its resources at once, then plays the collecting out over time.
 * CollectObjects adds the values, raises the events and stores the objects as a Flight;
 * FlightRoutine asks LaunchedCount how many should have left by now and passes those to Launch,
 * which animates an object and ends by returning it. EffectRoutine separately waits and then shows
 * the sums per kind. _flights owns the records while the routines hold plain pointers, so a record
 * may be freed only by its own routine or once that routine can no longer resume.
 */
#include "game/framework/pickup/CollectableResourceObjectPicker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/effects/PlayablePooledResourcePickup.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/AmountMath.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

// The first test is negated so that a NaN product also ends at a bound instead of reaching the
// cast. If the bounds cross, minCount wins. With bounds 2 and 30 and a multiplier of 0.2, a value
// of 37 gives 7.4 and so 8, 3 gives 1 and is raised to 2, and 200 gives 40 and is cut to 30.
int CollectableResourceObjectPicker::BurstCount(float multiplier, int value, int minCount, int maxCount) {
    // Bounded before the cast: a large pile times the multiplier need not fit in an int.
    const float raw = std::ceil(multiplier * static_cast<float>(value));
    if (!(raw < static_cast<float>(maxCount))) return std::max(minCount, maxCount);
    if (raw <= static_cast<float>(minCount)) return minCount;
    return static_cast<int>(raw);
}

// Rounding up makes an object due as soon as its slot begins: at 0.2 seconds apart, 0.5 seconds
// gives 2.5 and so 3 objects. At an elapsed time of zero nothing is due yet, unless the interval
// is zero too.
int CollectableResourceObjectPicker::LaunchedCount(float elapsed, float interval, int n) {
    if (n <= 0) return 0;
    if (interval <= 0.0f) return n;  // no pick time: everything leaves at once
    const float due = std::ceil(elapsed / interval);
    return std::min(n, std::max(0, static_cast<int>(due)));
}

// The value is widened before it is negated, because the negative of the smallest int does not fit
// in an int. 5 gives +5, 0 gives +0 and -5 gives -+5.
std::string CollectableResourceObjectPicker::FormatAmount(int value) {
    // The "+0" format: a negative value keeps its minus sign in front of the literal plus.
    return value < 0 ? "-+" + std::to_string(-static_cast<long long>(value)) : "+" + std::to_string(value);
}

engine::Event<barkeep::Resource*, int>& CollectableResourceObjectPicker::Collected() {
    static engine::Event<barkeep::Resource*, int> event;
    return event;
}

void CollectableResourceObjectPicker::CollectObjects(const std::vector<ResourceObject*>& resourceObjects) {
    // Wallet first, in pile order, so the money can be spent before it has flown in.
    std::vector<KindSum> sums;
    for (ResourceObject* object : resourceObjects) {
        if (!object) continue;
        barkeep::Resource* kind = object->Resource();
        const int value = object->Value();
        if (kind && value != 0) kind->Add(value);
        // Objects without a kind share one null entry, which is skipped both when the events are
        // raised and when the effects are played.
        auto it = std::find_if(sums.begin(), sums.end(), [kind](const KindSum& s) { return s.Resource.Get() == kind; });
        if (it == sums.end()) {
            sums.push_back({engine::Handle<barkeep::Resource>(kind), value});
        } else {
            it->Value = SaturatingAdd(it->Value, value);
        }
    }
    for (const KindSum& sum : sums)
        if (barkeep::Resource* kind = sum.Resource.Get(); kind && sum.Value != 0) {
            Collected().Raise(kind, sum.Value);
            _collectedHere.Raise(kind, sum.Value);
        }

    auto flight = std::make_unique<Flight>();
    // Walking backwards puts the top of the pile first, and dropping null entries makes n count
    // real objects only.
    for (auto it = resourceObjects.rbegin(); it != resourceObjects.rend(); ++it)
        if (*it) flight->objects.emplace_back(**it);
    const int n = static_cast<int>(flight->objects.size());
    if (n == 0) return;
    if (!_pickedObjectsParent)
        VaskelLogger::LogError("CollectableResourceObjectPicker: no picked-objects parent is set; objects fly to the "
                               "scene origin",
                               this);

    // The curve maps the object count to the total time: 20 objects and a result of 1 second give
    // an interval of 0.05 seconds.
    const float total = _totalPickTimeCurve.Evaluate(static_cast<float>(n));
    flight->interval = total / static_cast<float>(n);
    flight->audioInterval = engine::RoundToEvenInt(_audioIntervalCurve.Evaluate(static_cast<float>(n)));

    if (!GetObject().ActiveInHierarchy()) {
        // No routine can run here: the objects go straight back rather than stay stranded.
        for (auto& h : flight->objects)
            if (ResourceObject* o = h.Get()) o->ReturnToPool();
        return;
    }
    // The flight sits on the heap, so this pointer stays valid when _flights grows. It is stored
    // before the routine starts, since the routine erases it from there when done.
    Flight* running = flight.get();
    _flights.push_back(std::move(flight));
    StartRoutine(FlightRoutine(running));

    if (_playParticlesMode != ParticlesPlayMode::None) {
        const float wait = _playParticlesMode == ParticlesPlayMode::FixedTime ? _particlesPlayTime
                                                                              : _particlesPlayTime * total;
        StartRoutine(EffectRoutine(wait, std::move(sums)));
    }
}

engine::Routine CollectableResourceObjectPicker::FlightRoutine(Flight* flight) {
    const int n = static_cast<int>(flight->objects.size());
    float elapsed = 0.0f;
    while (true) {
        const int due = LaunchedCount(elapsed, flight->interval, n);
        while (flight->launched < due) {
            // Counted before launching, so from here on PendingCount and AbandonFlights treat the
            // object as gone. A dead handle still uses up its turn.
            const int index = flight->launched++;
            const int k = std::abs(flight->audioInterval);
            // An interval of 3 sounds for indices 0, 3 and 6. Zero is split off because a
            // remainder by zero is undefined; it gives the sound to the first object only.
            const bool playsAudio = k == 0 ? index == 0 : index % k == 0;
            if (ResourceObject* object = flight->objects[static_cast<size_t>(index)].Get()) Launch(*object, playsAudio);
        }
        if (flight->launched >= n) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // This frees the flight, so nothing after it may touch the pointer. Objects still in the air
    // do not need it.
    std::erase_if(_flights, [flight](const std::unique_ptr<Flight>& f) { return f.get() == flight; });
}

void CollectableResourceObjectPicker::Launch(ResourceObject& object, bool playsAudio) {
    engine::Transform& t = object.Transform();
    // Done before the tween is made, because the jump's target is zero in local space, which means
    // the new parent's origin.
    object.AnimationHandler().Reparent(_pickedObjectsParent.Get());

    // Both are held as handles, since either may be gone by the landing. Without the picker the
    // sound is dropped, but the object still goes back.
    engine::Handle<CollectableResourceObjectPicker> self(this);
    engine::Handle<ResourceObject> flying(object);
    auto land = [self, flying, playsAudio] {
        CollectableResourceObjectPicker* picker = self.Get();
        if (picker && playsAudio) AudioManager::Play(picker->_audioId);
        if (ResourceObject* o = flying.Get()) o->ReturnToPool();
    };

    engine::tween::TweenSystem* tweens = RequireTweens("CollectableResourceObjectPicker");
    if (!tweens) {
        land();
        return;
    }
    engine::tween::Sequence sequence = tweens->NewSequence();
    sequence.Append(_jumpTweenSettings.CreateLocalTween(t, glm::vec3(0.0f)));
    // Inserted at a set time rather than appended, so the shrinking can overlap the jump instead
    // of waiting for its end.
    sequence.Insert(_scaleStartDelay, _scaleTweenSettings.CreateTween(t));
    sequence.SetTarget(t.Owner().Id());
    object.AnimationHandler().BeginAnimation(sequence, land);
}

// The sums are taken by value so that they live in the coroutine's frame; a reference would dangle
// once CollectObjects returns.
engine::Routine CollectableResourceObjectPicker::EffectRoutine(float wait, std::vector<KindSum> sums) {
    co_await engine::WaitSeconds{wait};
    PlayCollectEffects(sums);
}

void CollectableResourceObjectPicker::PlayCollectEffects(const std::vector<KindSum>& sums) {
    for (const KindSum& sum : sums) {
        barkeep::Resource* kind = sum.Resource.Get();
        if (!kind || kind->CollectPlayableId().empty()) continue;  // a kind without a collect effect
        auto* pickup = PlayableManager::GetPlayable<PlayablePooledResourcePickup>(kind->CollectPlayableId());
        if (!pickup) continue;
        engine::Transform* parent = _pickedObjectsParent.Get();
        // With the default settings a sum of 37 gives bursts of 8 and 6.
        const std::array<int, 2> bursts{
            BurstCount(_burstCountMultiplier1, sum.Value, _minParticleBurstCount, _maxParticleBurstCount),
            BurstCount(_burstCountMultiplier2, sum.Value, _minParticleBurstCount, _maxParticleBurstCount)};
        pickup->SetParent(parent).Play(parent ? parent->Position() : GetTransform().Position(), FormatAmount(sum.Value),
                                       bursts);
    }
}

int CollectableResourceObjectPicker::PendingCount() const {
    int pending = 0;
    for (const auto& f : _flights) pending += static_cast<int>(f->objects.size()) - f->launched;
    return pending;
}

void CollectableResourceObjectPicker::AbandonFlights() {
    // The list is emptied before any object is returned, so a second call, such as OnDestroy after
    // OnDisable, finds nothing to return twice.
    std::vector<std::unique_ptr<Flight>> flights = std::move(_flights);
    _flights.clear();
    for (const auto& f : flights) {
        // Starts at launched because earlier objects have their own landing callback to send them
        // back.
        for (size_t i = static_cast<size_t>(f->launched); i < f->objects.size(); ++i) {
            ResourceObject* o = f->objects[i].Get();
            if (o && !o->GetObject().IsDestroyPending()) o->ReturnToPool();
        }
    }
}

void CollectableResourceObjectPicker::OnDisable() {
    // Deactivation and destruction stop the flight routines; a mere disable lets them go on.
    if (!GetObject().ActiveInHierarchy() || GetObject().IsDestroyPending()) AbandonFlights();
}

void CollectableResourceObjectPicker::OnDestroy() { AbandonFlights(); }

struct CollectableResourceObjectPickerFields {
    // The defaults repeat the member initializers in the class, so the two must be changed
    // together.
    static void Describe(engine::ClassBuilder<CollectableResourceObjectPicker>& c) {
        using P = CollectableResourceObjectPicker;
        c.Field("_pickedObjectsParent", &P::_pickedObjectsParent);
        c.Field("_totalPickTimeCurve", &P::_totalPickTimeCurve);
        c.Field("_jumpTweenSettings", &P::_jumpTweenSettings);
        c.Field("_scaleTweenSettings", &P::_scaleTweenSettings);
        c.Field("_scaleStartDelay", &P::_scaleStartDelay, 0.4f);
        c.Field("_audioIntervalCurve", &P::_audioIntervalCurve);
        c.Field("_audioId", &P::_audioId);
        c.Field("_playParticlesMode", &P::_playParticlesMode, P::ParticlesPlayMode::None);
        c.Field("_particlesPlayTime", &P::_particlesPlayTime, 0.0f);
        c.Field("_minParticleBurstCount", &P::_minParticleBurstCount, 2);
        c.Field("_maxParticleBurstCount", &P::_maxParticleBurstCount, 30);
        c.Field("_burstCountMultiplier1", &P::_burstCountMultiplier1, 0.2f);
        c.Field("_burstCountMultiplier2", &P::_burstCountMultiplier2, 0.15f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<CollectableResourceObjectPicker, engine::Component>(
         "CollectableResourceObjectPicker", &CollectableResourceObjectPickerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
