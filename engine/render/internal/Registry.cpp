/*
 * Holds the one shared registry, created on the first call.
 */
#include "engine/render/internal/Registry.h"

namespace engine::render::detail {

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace engine::render::detail
