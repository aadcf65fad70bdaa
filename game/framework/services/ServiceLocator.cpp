/*
 * Keeps one process-wide table from a service's type to an untyped pointer, which the header's
 * templates fill and cast back. Registering overwrites a slot, unregistering empties it only for
 * the same pointer, and a lookup answers null with a logged error when nothing is there. These
 * paths ask the slot whether its provider still lives before using it, so a destroyed engine
 * object is dropped at the next access.
 */
#include "game/framework/services/ServiceLocator.h"

#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

struct Slot {
    void* service = nullptr;
    bool isObject = false;
    engine::Handle<engine::Object> object;  // set when the provider is an engine object

    // The provider, or nullptr when the slot is empty or its object was destroyed (then emptied).
    void* Live() {
        if (service && isObject && !object.IsAlive()) *this = Slot{};
        return service;
    }
};

// A function-local static is built on the first call, so a provider may register even while other
// static data is still being initialised.
std::unordered_map<std::type_index, Slot>& Slots() {
    static std::unordered_map<std::type_index, Slot> slots;
    return slots;
}

}  // namespace

std::string ServiceLocator::FormatMessage(std::string_view format, std::string_view fullName) {
    std::string text(format);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, fullName);
    return text;
}

void ServiceLocator::RegisterSlot(std::type_index type, std::string_view fullName, void* service,
                                  IService* asService) {
    Slot& slot = Slots()[type];
    if (slot.Live()) VaskelLogger::LogWarning(FormatMessage(WARNING_REGISTERING_DUPLICATE_SERVICE, fullName));
    slot = Slot{};
    slot.service = service;
    // This casts sideways from IService to an unrelated base. A null result means a plain C++
    // provider, whose pointer is kept unchecked, so it must unregister before it dies.
    if (const engine::Object* object = dynamic_cast<const engine::Object*>(asService)) {
        slot.isObject = true;
        slot.object = object;
    }
}

void ServiceLocator::UnregisterSlot(std::type_index type, std::string_view fullName, void* service) {
    auto it = Slots().find(type);
    void* current = it == Slots().end() ? nullptr : it->second.Live();
    // If B has replaced A, a late unregister from A does not match and leaves B in place.
    if (current && current == service) {
        it->second = Slot{};
        return;
    }
    VaskelLogger::LogError(
        FormatMessage(current ? ERROR_UNREGISTERING_MISMATCHED_INSTANCE : ERROR_UNREGISTERING_NULL_INSTANCE, fullName));
}

void* ServiceLocator::GetSlot(std::type_index type, std::string_view fullName) {
    auto it = Slots().find(type);
    void* service = it == Slots().end() ? nullptr : it->second.Live();
    if (!service) VaskelLogger::LogError(FormatMessage(ERROR_GETTING_NULL_INSTANCE, fullName));
    return service;
}

}  // namespace barkeep
