/*
 * Turns a stored base name and its argument names into a display name or a registry lookup; an
 * empty base name yields nothing.
 */
#include "game/framework/triggers/GenericTypeInfo.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

std::optional<std::string> GenericTypeInfo::ToString() const {
    if (TypeName.empty()) return std::nullopt;
    return engine::GenericName(TypeName, GenericParameterTypeNames);
}

// Returns early on an empty name, so the registry is not searched for it.
const engine::KindInfo* GenericTypeInfo::Resolve() const {
    if (TypeName.empty()) return nullptr;
    return engine::FindGenericKind(TypeName, GenericParameterTypeNames);
}

BARKEEP_REGISTER_RECORD(GenericTypeInfo) {
    c.Field("TypeName", &GenericTypeInfo::TypeName);
    c.Field("GenericParameterTypeNames", &GenericTypeInfo::GenericParameterTypeNames);
}

}  // namespace barkeep
