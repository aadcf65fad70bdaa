#pragma once
// Small owners of GL objects used by the renderer: shader programs, uploaded meshes, the
// off-screen render target. A GL context must be current while they are built or destroyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/internal/Gl.h"

namespace engine::render {
class Mesh;
}

namespace engine::render::detail {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; logs the compiler output and returns false on failure.
    bool Build(std::string_view name, const char* vertex, const char* fragment, bool gles);
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

// Per-instance data of lit meshes and blob shadows.
struct MeshInstance {
    float model[16];
    float color[4];
    // x: how much of the colour the mesh gives off itself (0 none); y: texture tiles along v;
    // z: the texture's shift along v in tiles; w unused.
    float params[4];
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;  // the Mesh::Version uploaded
    std::weak_ptr<const Mesh> source;
};

// GPU copies of meshes keyed by mesh serial; copies of meshes nobody holds any more are freed.
// A mesh whose geometry changed since it was uploaded is uploaded again into the same buffers.
// Vertex attributes: 0 position, 1 normal, 8 texture coordinates; 2..7 per instance.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Points the instance attributes (locations 2..7) of `gpu` at `offset` bytes into `buffer`.
    static void BindInstances(const GpuMesh& gpu, GLuint buffer, size_t offset);
    void PruneExpired();
    size_t Size() const { return meshes_.size(); }

private:
    static void Free(GpuMesh& gpu);
    static void UploadGeometry(GpuMesh& gpu, const Mesh& mesh);
    std::unordered_map<uint64_t, GpuMesh> meshes_;
};

// Colour texture + depth buffer the world and UI are drawn into before the window shows them.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changes. Logs and returns false when incomplete.
    bool Ensure(int width, int height);
    GLuint Framebuffer() const { return framebuffer_; }
    GLuint ColorTexture() const { return color_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::render::detail
