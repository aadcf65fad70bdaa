#pragma once
// A count of changes to the shape of the scenes: objects made or gone, parents and child order,
// components added, removed, enabled or disabled, activation. Caches of what a hierarchy holds
// (which objects are active below a canvas, which components they carry) keep the value they
// were built at and rebuild when it moved on. Process-wide: worlds are updated on one thread.

#include <cstdint>

namespace engine {

namespace detail {
inline uint64_t g_structureVersion = 1;
}

inline uint64_t StructureVersion() { return detail::g_structureVersion; }
inline void NoteStructureChange() { ++detail::g_structureVersion; }

}  // namespace engine
