/*
 * Builds shader programs, keeps GPU copies of meshes and sizes an off-screen framebuffer, deleting
 * the GL objects that each class owns. To draw a mesh, MeshCache::Get uploads or refreshes the
 * geometry, then BindInstances points the vertex array at the per-instance data and leaves it
 * bound for the draw call. The order matters, because an upload in Get ends with no vertex array
 * bound. ShaderProgram::Build and RenderTarget::Ensure report failure by returning false, but a
 * failed Build keeps the previous program while a failed Ensure leaves no target at all.
 */
#include "engine/render/internal/GlResources.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine::render::detail {
namespace {

GLuint CompileStage(std::string_view program, GLenum stage, const char* body, bool gles) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // GL joins both strings into one source, which puts #version first as GLSL requires; the
    // shader bodies must not bring their own.
    const char* sources[2] = {header, body};
    GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 2, sources, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero. With no log it is 0, and the one-byte
        // buffer then yields an empty string.
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        gl::GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("Renderer: shader '" + std::string(program) + "' (" +
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + text.c_str());
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, const char* vertex, const char* fragment, bool gles) {
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertex, gles);
    GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragment, gles);
    // Both stages are compiled before this test, so one run logs the errors of both; whichever
    // stage did compile is deleted here.
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return false;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        gl::GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("Renderer: shader '" + std::string(name) + "' does not link: " + text.c_str());
        gl::DeleteProgram(program);
        return false;
    }
    // The old program goes only after the new one has linked. Uniform locations fetched from the
    // old one must be looked up again.
    if (program_) gl::DeleteProgram(program_);
    program_ = program;
    return true;
}

MeshCache::~MeshCache() {
    for (auto& [serial, gpu] : meshes_) Free(gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) gl::DeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) gl::DeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) gl::DeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second Free of the same entry do nothing.
    gpu = {};
}

const GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh->Serial());
    if (it != meshes_.end()) {
        if (it->second.version != mesh->Version()) UploadGeometry(it->second, *mesh);
        return it->second;
    }
    GpuMesh gpu;
    // A weak reference, so the cache does not keep the mesh alive and PruneExpired can tell when
    // its last owner is gone.
    gpu.source = mesh;
    gl::GenVertexArrays(1, &gpu.vao);
    gl::BindVertexArray(gpu.vao);
    gl::GenBuffers(1, &gpu.vertexBuffer);
    gl::GenBuffers(1, &gpu.indexBuffer);
    UploadGeometry(gpu, *mesh);
    // UploadGeometry unbound the vertex array, so it is bound again before the attribute setup
    // that it has to record.
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(8);
    gl::VertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // Divisor 1 advances these attributes once per instance. They have no buffer yet:
    // BindInstances must supply one before the first draw.
    for (GLuint location = 2; location <= 7; ++location) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribDivisor(location, 1);
    }
    gl::BindVertexArray(0);
    // References into an unordered_map survive rehashing, so the result stays valid until
    // PruneExpired erases this entry.
    return meshes_.emplace(mesh->Serial(), gpu).first->second;
}

void MeshCache::UploadGeometry(GpuMesh& gpu, const Mesh& mesh) {
    // The index buffer binding belongs to the vertex array, so bind that first.
    const GLenum usage = mesh.Version() > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;  // changed once: may change again
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                   mesh.Vertices().data(), usage);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                   mesh.Indices().data(), usage);
    gl::BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    gpu.version = mesh.Version();
}

void MeshCache::BindInstances(const GpuMesh& gpu, GLuint buffer, size_t offset) {
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    // A mat4 attribute takes four locations, one per 16-byte column. A MeshInstance is 96 bytes,
    // so for a batch starting at instance 2 the offset is 192 and column 3 goes to location 5 at
    // byte 192 + 48 = 240. This relies on `model` being the first field.
    for (GLuint column = 0; column < 4; ++column) {
        gl::VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
    }
    gl::VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            reinterpret_cast<const void*>(offset + offsetof(MeshInstance, color)));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            reinterpret_cast<const void*>(offset + offsetof(MeshInstance, params)));
}

void MeshCache::PruneExpired() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl::DeleteTextures(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// A rebuild leaves the new framebuffer bound, while the early return for an unchanged size does
// not touch the binding, so callers cannot rely on either.
bool RenderTarget::Ensure(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return true;
    Release();
    // Tested after Release, so an empty size also drops the old target; nothing is logged for it.
    if (width <= 0 || height <= 0) return false;
    gl::GenTextures(1, &color_);
    gl::BindTexture(GL_TEXTURE_2D, color_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: the off-screen target " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace engine::render::detail
