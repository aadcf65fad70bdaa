#include "game/framework/services/ServiceLocator.h"

#include <unordered_map>

#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

std::unordered_map<std::type_index, void*>& Slots() {
    static std::unordered_map<std::type_index, void*> slots;
    return slots;
}

}  // namespace

std::string ServiceLocator::FormatMessage(std::string_view format, std::string_view fullName) {
    std::string text(format);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, fullName);
    return text;
}

void ServiceLocator::RegisterSlot(std::type_index type, std::string_view fullName, void* service) {
    void*& slot = Slots()[type];
    if (slot) VaskelLogger::LogWarning(FormatMessage(WARNING_REGISTERING_DUPLICATE_SERVICE, fullName));
    slot = service;
}

void ServiceLocator::UnregisterSlot(std::type_index type, std::string_view fullName, void* service) {
    auto it = Slots().find(type);
    void* current = it == Slots().end() ? nullptr : it->second;
    if (current && current == service) {
        it->second = nullptr;
        return;
    }
    VaskelLogger::LogError(
        FormatMessage(current ? ERROR_UNREGISTERING_MISMATCHED_INSTANCE : ERROR_UNREGISTERING_NULL_INSTANCE, fullName));
}

void* ServiceLocator::GetSlot(std::type_index type, std::string_view fullName) {
    auto it = Slots().find(type);
    if (it == Slots().end() || !it->second) {
        VaskelLogger::LogError(FormatMessage(ERROR_GETTING_NULL_INSTANCE, fullName));
        return nullptr;
    }
    return it->second;
}

}  // namespace barkeep
