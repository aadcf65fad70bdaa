#pragma once
// GLSL sources shared by GL 3.3 core and GLES 3.0; the #version line is prepended at build time.

namespace engine::render::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kWorldUiVertex;
extern const char* const kWorldUiFragment;

}  // namespace engine::render::shaders
