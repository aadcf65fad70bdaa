/*
 * Gives a class a readable name for log messages, preferring the name it is registered under over
 * the C++ one.
 */
#include "game/framework/statemachines/StateNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

std::string StateClassName(std::type_index type) {
    if (const engine::ClassInfo* info = engine::ClassRegistry::Instance().FindClass(type)) return info->Name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace barkeep
