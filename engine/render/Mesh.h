#pragma once
// Triangle meshes: CPU-side vertex data the renderer uploads on first use (and again after
// SetGeometry), and the procedural primitives (box, cylinder, sphere, capsule, plane, cone).
// Meshes are shared by renderers. Vertices carry a position, a normal and texture coordinates.
// Triangles wind counter-clockwise about their outward normals (right-hand rule). Closed meshes have
// their back faces culled; double-sided meshes (the plane) are drawn from both sides.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    // Texture coordinates: u across, v along; (0, 0) to (1, 1) over a primitive's face or wall.
    glm::vec2 uv{0.0f};
};

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Cone };
const char* ToString(PrimitiveType type);

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::string& Name() const { return name_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    // Unique per mesh for the run; the renderer keys its GPU copies by it.
    uint64_t Serial() const { return serial_; }
    // Bumped by SetGeometry, so the renderer knows to upload the mesh again.
    uint64_t Version() const { return version_; }

    // Replaces the vertices and indices (triangles with out-of-range indices are dropped, as in the
    // constructor). The mesh keeps its storage: once it has held as much, this allocates nothing.
    void SetGeometry(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices);
    // Radius of the mesh's footprint on the ground plane (x/z), used for blob shadows.
    float FootprintRadius() const { return footprintRadius_; }
    // Lowest y of the mesh, so a shadow can sit under the mesh.
    float MinY() const { return minY_; }
    // Drawn from both sides (no back-face culling); false for closed meshes.
    bool DoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

    // The shared unit-sized primitive (fits in a 1x1x1 box centred on the origin; the capsule
    // and cylinder are 2 tall like the usual character primitives, the plane is 10x10 at y=0).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // A new primitive mesh (not shared), e.g. with more segments.
    static std::shared_ptr<Mesh> MakePrimitive(PrimitiveType type, int segments = 16);

private:
    void Validate();

    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t serial_;
    uint64_t version_ = 0;
    float footprintRadius_ = 0.0f;
    float minY_ = 0.0f;
    bool doubleSided_ = false;
};

}  // namespace engine::render
