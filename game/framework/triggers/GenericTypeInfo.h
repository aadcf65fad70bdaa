#pragma once
// Names a generic component kind: its base name and the names of its type arguments, resolved
// through the class registry as "TypeName<P1,P2>".

#include <optional>
#include <string>
#include <vector>

namespace engine {
struct KindInfo;
}

namespace barkeep {

struct GenericTypeInfo {
    std::string TypeName;
    std::vector<std::string> GenericParameterTypeNames;

    // "TypeName<P1,P2>", or nothing when TypeName is empty.
    std::optional<std::string> ToString() const;
    // The registered kind, or nullptr when no kind has that name.
    const engine::KindInfo* Resolve() const;
};

}  // namespace barkeep
