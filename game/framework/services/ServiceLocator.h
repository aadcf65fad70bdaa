#pragma once
// The service registry: one slot per service type, keyed by the exact type named in the call.
// The registry does not own the providers; a provider registers itself when it is created or
// enabled and unregisters when it is destroyed or disabled. A provider that is an engine object
// (a component, a data asset) is held through a checked handle: once it is destroyed its slot
// reads as empty, even if it never unregistered.

#include <string>
#include <string_view>
#include <typeindex>

#include "game/framework/services/IService.h"

namespace barkeep {

class ServiceLocator {
public:
    static constexpr std::string_view WARNING_REGISTERING_DUPLICATE_SERVICE =
        "Service registration warning: A service of type {0} is already registered. The existing instance will be "
        "replaced.";
    static constexpr std::string_view ERROR_UNREGISTERING_NULL_INSTANCE =
        "Service unregistration error: The existing instance of type {0} is null. Unregistration failed.";
    static constexpr std::string_view ERROR_UNREGISTERING_MISMATCHED_INSTANCE =
        "Service unregistration error: The provided instance of type {0} does not match the registered instance. "
        "Unregistration failed.";
    static constexpr std::string_view ERROR_GETTING_NULL_INSTANCE =
        "Service retrieval error: The requested service instance of type {0} is null. Unable to retrieve the service.";

    // Stores the service in its slot; a filled slot is replaced after a warning.
    template <ServiceType TService>
    static void Register(TService* service) {
        RegisterSlot(typeid(TService), TService::kFullName, service, service);
    }
    // Empties the slot when `service` is the registered object; otherwise logs an error.
    template <ServiceType TService>
    static void Unregister(TService* service) {
        UnregisterSlot(typeid(TService), TService::kFullName, service);
    }
    // The registered object, or nullptr (and a logged error) when the slot is empty.
    template <ServiceType TService>
    static TService* Get() {
        return static_cast<TService*>(GetSlot(typeid(TService), TService::kFullName));
    }

    // "{0}" in `format` replaced by `fullName`.
    static std::string FormatMessage(std::string_view format, std::string_view fullName);

private:
    // Slots hold the object as the exact TService pointer, stored as void* so that the cast back
    // in Get needs no knowledge of the object's other bases.
    // `asService` is the same object seen as IService, to find out whether it is an engine object.
    static void RegisterSlot(std::type_index type, std::string_view fullName, void* service, IService* asService);
    static void UnregisterSlot(std::type_index type, std::string_view fullName, void* service);
    static void* GetSlot(std::type_index type, std::string_view fullName);
};

}  // namespace barkeep
