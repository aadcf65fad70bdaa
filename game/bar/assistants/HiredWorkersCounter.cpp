/*
 * Keeps a shared number equal to how many hiring ids are unlocked, and keeps a list of enabled
 * counters for the static id lookup. Enabling a counter counts once and subscribes to each id;
 * each unlock then triggers a full recount, so no running total can drift.
 */
#include "game/bar/assistants/HiredWorkersCounter.h"

#include "engine/core/Log.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "game/framework/values/ValueAssets.h"

namespace barkeep {

namespace {
std::vector<engine::Handle<HiredWorkersCounter>>& EnabledCounters() {
    static std::vector<engine::Handle<HiredWorkersCounter>> counters;
    return counters;
}
}  // namespace

bool HiredWorkersCounter::IsHiringId(std::string_view id) {
    for (const auto& h : EnabledCounters())
        if (const HiredWorkersCounter* counter = h.Get())
            for (const std::string& hiring : counter->_hiringUnlockableIds)
                if (hiring == id) return true;
    return false;
}

// The list is cut before subscribing because tokens and ids are later matched by index.
void HiredWorkersCounter::OnEnable() {
    if (_hiringUnlockableIds.size() > kMaxIds) {
        engine::Log::Error("HiredWorkersCounter: more than " + std::to_string(kMaxIds) +
                               " hiring ids; the rest are left out",
                           this);
        _hiringUnlockableIds.resize(kMaxIds);
    }
    // Picks up ids that were unlocked while this counter was disabled and not subscribed.
    Recount();
    engine::Handle<HiredWorkersCounter> self(this);
    EnabledCounters().push_back(self);
    _unlockTokens.clear();
    for (const std::string& id : _hiringUnlockableIds)
        _unlockTokens.push_back(UnlockableManager::SubscribeToUnlockEvent(id, [self] {
            // The callback holds a handle, so an event that comes after the counter is destroyed
            // does nothing.
            if (HiredWorkersCounter* counter = self.Get()) counter->Recount();
        }));
}

void HiredWorkersCounter::OnDisable() {
    auto& counters = EnabledCounters();
    // Also sweeps out handles whose counter no longer exists.
    std::erase_if(counters, [this](const engine::Handle<HiredWorkersCounter>& h) { return !h || h.Get() == this; });
    for (size_t i = 0; i < _unlockTokens.size() && i < _hiringUnlockableIds.size(); ++i)
        if (_unlockTokens[i]) UnlockableManager::UnsubscribeToUnlockEvent(_hiringUnlockableIds[i], _unlockTokens[i]);
    _unlockTokens.clear();
}

// An id listed twice counts as two assistants.
int HiredWorkersCounter::CountHired() const {
    int count = 0;
    for (const std::string& id : _hiringUnlockableIds)
        if (UnlockableManager::IsObjectUnlocked(id)) ++count;
    return count;
}

void HiredWorkersCounter::Recount() {
    IntAsset* asset = _hiredWorkersCount.Get();
    if (!asset) {
        engine::Log::Error("HiredWorkersCounter: no count asset is set; hiring shows nobody", this);
        return;
    }
    asset->SetValue(CountHired());
}

}  // namespace barkeep
