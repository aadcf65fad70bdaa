/*
 * Keeps one list of OpenGL functions and expands it with different macros: here into extern
 * pointer declarations, in the source file into null-initialised definitions and into the lookups
 * that Load performs. A new entry point therefore needs just one new row, and its declaration,
 * definition and lookup cannot drift apart. The pointers are globals shared by the whole program,
 * and calling one before Load has filled it is a call through null. Each row is a hard
 * requirement: if the lookup of a single name returns null, Load gives up and the rows after it
 * are not looked up.
 */
#pragma once
// OpenGL entry points loaded at run time through SDL (no loader library). Only .cpp files of
// the renderer include this. Call LoadGl() once a context is current; functions are reached as
// gl::Clear(...), gl::DrawElementsInstanced(...), etc.

#include <GL/glcorearb.h>

namespace engine::render::gl {

// X(return-less PFN type, name without the gl prefix)
#define BARKEEP_GL_FUNCTIONS(X)                                    \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)           \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)             \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                 \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                 \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// For the row X(PFNGLCLEARPROC, Clear) this gives `extern PFNGLCLEARPROC Clear;`, which declares
// the pointer without storage. The source file turns the same row into `PFNGLCLEARPROC Clear =
// nullptr;` and, inside Load, into a lookup of "glClear", made by joining "gl" and the stringised
// name. The second column must therefore be the exact GL name minus its prefix: a misspelt row
// still compiles when its type is right, and the mistake shows up only when Load runs.
#define BARKEEP_GL_DECLARE(type, name) extern type name;
// The list hands each row to the macro it receives, so that macro has to be defined at this point
// and can be dropped straight afterwards. The extern in it matters: without it, each source file
// that includes this header would define its own set of pointers and the link would fail on
// duplicate symbols.
BARKEEP_GL_FUNCTIONS(BARKEEP_GL_DECLARE)
#undef BARKEEP_GL_DECLARE

// Loads every entry point above with `getProc` (SDL_GL_GetProcAddress). Returns the name of the
// first missing one, or nullptr when all were found.
const char* Load(void* (*getProc)(const char*));

}  // namespace engine::render::gl
