/*
 * Defines the function pointers from one name list and fills them in list order, stopping at the
 * first name that cannot be resolved, so earlier ones stay set.
 */
#include "engine/render/internal/Gl.h"

namespace engine::render::gl {

#define BARKEEP_GL_DEFINE(type, name) type name = nullptr;
BARKEEP_GL_FUNCTIONS(BARKEEP_GL_DEFINE)
#undef BARKEEP_GL_DEFINE

const char* Load(void* (*getProc)(const char*)) {
#define BARKEEP_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(getProc("gl" #name));               \
    if (!name) return "gl" #name;
    BARKEEP_GL_FUNCTIONS(BARKEEP_GL_LOAD)
#undef BARKEEP_GL_LOAD
    return nullptr;
}

}  // namespace engine::render::gl
