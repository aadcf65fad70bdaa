/*
 * Loads the wallet amounts of the listed kinds from a save database and writes them back. Download
 * collects the defaults, reads the saved numbers, turns each into a valid int through SavedAmount,
 * and then initializes each kind and subscribes to it, so that later changes are passed on as
 * Updated. Upload writes the current amounts over _resourceData and stores the whole map; entries
 * of ids that are not listed survive because Download put them there.
 */
#include "game/framework/resources/ResourceSystem.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {
namespace {

// A saved number as the file would show it: whole numbers without a fraction.
std::string NumberText(double value) {
    // The size check comes before the cast, since a double beyond the range of long long must not
    // be converted. 5.0 gives "5", while 2.5, infinity and NaN go to snprintf.
    if (std::trunc(value) == value && std::fabs(value) < 1e18) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

// Only stores the settings; amounts and subscriptions change at the next Download.
void ResourceSystem::Configure(int databaseId, std::string saveSystemKey,
                               std::vector<engine::Handle<Resource>> resources,
                               std::vector<ResourceDefaultValueHolder> defaults) {
    _databaseId = databaseId;
    _saveSystemKey = std::move(saveSystemKey);
    _resources = std::move(resources);
    _resourceDefaultValues = std::move(defaults);
}

void ResourceSystem::Download() {
    // Kind -> default amount. A kind listed twice is a designer error: the first entry counts.
    std::vector<std::pair<const Resource*, int>> defaults;
    for (const ResourceDefaultValueHolder& holder : _resourceDefaultValues) {
        const Resource* kind = holder.Resource.Get();
        if (!kind) continue;
        bool listed = false;
        for (const auto& entry : defaults) listed = listed || entry.first == kind;
        if (listed) {
            VaskelLogger::LogError(Name() + ": the resource " + kind->Name() +
                                       " has more than one default value; the first one is used",
                                   this);
            continue;
        }
        defaults.emplace_back(kind, holder.DefaultValue);
    }

    // Read as plain numbers: a JSON file may hold any number, and one outside the int range must
    // be clamped, not read as 0.
    OrderedMap<double> numbers;
    // Clearing after a failed read drops anything it may have left behind, so each kind falls back
    // to its default or starting amount.
    if (!SaveManager::TryDownload(_saveSystemKey, numbers, _databaseId)) numbers.clear();
    // Rebuilt from the save alone, so ids from an earlier Download do not linger.
    _resourceData.clear();
    bool corrected = false;
    for (const auto& [id, number] : numbers) {
        const int amount = SavedAmount(id, number);
        // Compared as doubles, which hold every int exactly: a saved 2.5 loads as 2 and counts as
        // corrected, a saved 7 does not.
        corrected = corrected || static_cast<double>(amount) != number;
        _resourceData.Set(id, amount);
    }
    // The next save writes the corrected amounts: keep what was stored.
    if (corrected) SaveManager::KeepUnreadableCopy(_saveSystemKey, _databaseId);

    for (const engine::Handle<Resource>& handle : _resources) {
        Resource* kind = handle.Get();
        if (!kind) {
            VaskelLogger::LogError(Name() + ": a listed resource is missing", this);
            continue;
        }
        int amount = kind->StartingAmount();
        // Find returns a pointer, which tells a saved 0 from an id that has no entry.
        if (const int* saved = _resourceData.Find(kind->Id())) {
            amount = *saved;
        } else {
            for (const auto& [defaultKind, value] : defaults)
                if (defaultKind == kind) amount = value;
        }
        // Must come before Subscribe, because it clears the kind's subscribers. This also leaves
        // one subscription of this system after a repeated Download, not a second one.
        // Initializing raises no event, so loading does not raise Updated through the kinds.
        kind->InitializeValue(amount);
        kind->AmountChanged().Subscribe(this, &ResourceSystem::OnResourceAmountChanged);
    }
}

int ResourceSystem::SavedAmount(const std::string& id, double saved) const {
    constexpr int kMax = std::numeric_limits<int>::max();
    const auto warn = [&](std::string_view problem, int used) {
        VaskelLogger::LogWarning("the saved amount of " + id + " (" + NumberText(saved) + ") " +
                                     std::string(problem) + "; " + std::to_string(used) + " is used",
                                 this);
        return used;
    };
    // Written as a negated comparison so that NaN, for which every ordered comparison is false,
    // also ends up as 0.
    if (!(saved >= 0.0)) return warn("is negative", 0);
    // Both range checks must precede the casts below, as converting an out-of-range double to int
    // is undefined. A saved 3000000000 becomes 2147483647.
    if (saved > static_cast<double>(kMax)) return warn("is beyond the largest amount", kMax);
    const double whole = std::trunc(saved);
    if (whole != saved) return warn("is not a whole number", static_cast<int>(whole));
    return static_cast<int>(saved);
}

// The amount is dropped: Updated carries no data and says only that something in the wallet
// changed.
void ResourceSystem::OnResourceAmountChanged(int /*amount*/) { _updated.Raise(); }

void ResourceSystem::Upload() {
    // Set on the existing map and not on a fresh one, which is what keeps the unlisted entries. A
    // handle without a kind is skipped, so its saved entry is also kept.
    for (const engine::Handle<Resource>& handle : _resources)
        if (const Resource* kind = handle.Get()) _resourceData.Set(kind->Id(), kind->Amount());
    SaveManager::Upload(_saveSystemKey, _resourceData, _databaseId);
}

struct ResourceSystemFields {
    static void Describe(engine::ClassBuilder<ResourceSystem>& c) {
        c.Field("_databaseId", &ResourceSystem::_databaseId, -1);
        c.Field("_saveSystemKey", &ResourceSystem::_saveSystemKey);
        c.Field("_resources", &ResourceSystem::_resources);
        c.Field("_resourceDefaultValues", &ResourceSystem::_resourceDefaultValues);
    }
};

namespace {
// A plain function is enough here, as the holder's members are public and need no friend.
void DescribeDefaultValueHolder(engine::ClassBuilder<ResourceDefaultValueHolder>& c) {
    c.Field("Resource", &ResourceDefaultValueHolder::Resource);
    c.Field("DefaultValue", &ResourceDefaultValueHolder::DefaultValue, 0);
}

// The comma operators run the registrations in order, the holder before the system that has a list
// of holders, and leave true as the value.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceDefaultValueHolder>("ResourceDefaultValueHolder", &DescribeDefaultValueHolder),
     engine::Register<ResourceSystem, engine::Asset>("ResourceSystem", &ResourceSystemFields::Describe), true);
}  // namespace

}  // namespace barkeep
