/*
 * Builds triangle meshes and keeps their indices and bounds consistent. The Add functions append
 * vertices and indices to a Builder, MakePrimitive combines them into a shape and moves the result
 * into a Mesh, and Primitive hands out one shared copy per type. Geometry enters a mesh through
 * the constructor or SetGeometry, and both run Validate, so the stored indices stay within the
 * vertices and the footprint and lowest y match them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Atomic, so meshes constructed on different threads still get distinct serials. Counting starts
// at 1, which leaves 0 unused.
std::atomic<uint64_t> g_nextSerial{1};

// Collects one shape's geometry. Several Add functions can append to the same Builder, so each
// works from the indices Add returns or from the vertex count at its start, never from 0.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Splits the quad along its a-c diagonal: (0, 1, 2, 3) becomes 0 1 2 and 0 2 3. The corners
    // must go round the outline counter-clockwise as seen from the front, or the face is culled.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

void AddBox(Builder& b) {
    // One face per axis direction, four vertices each so normals stay flat.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Any axis perpendicular to n will do: x for the top and bottom faces, y for the rest.
        // With v = n x u, u x v gives n back, so the corner order below winds outwards on all six
        // faces. For n = +x, u is +y and v is +z.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        glm::vec3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
}

// A disc cap at height y facing up (+1) or down (-1); texture coordinates map x/z over the disc.
void AddCap(Builder& b, float y, float radius, float facing, int segments) {
    glm::vec3 n(0, facing, 0);
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.vertices.size());
    // One vertex more than there are segments: the last repeats the first one's place, so the loop
    // below can use p + 1 without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t p = first + static_cast<uint32_t>(i);
        // Angles grow from +x towards +z, which is clockwise seen from above, so the upward cap
        // takes its rim vertices in reverse.
        if (facing > 0) b.indices.insert(b.indices.end(), {centre, p + 1, p});
        else b.indices.insert(b.indices.end(), {centre, p, p + 1});
    }
}

// A side wall from (y0, r0) to (y1, r1); normals account for the slope (cones). u runs once
// around, v from the bottom ring (0) to the top ring (1).
void AddWall(Builder& b, float y0, float r0, float y1, float r1, int segments) {
    uint32_t first = static_cast<uint32_t>(b.vertices.size());
    // The normal's y for a horizontal part of length 1. The cone goes from radius 0.5 to 0 over a
    // height of 1, giving 0.5; a cylinder gives 0. y1 must be above y0, as the height is the
    // divisor and also sets the winding.
    float slope = (r0 - r1) / (y1 - y0);
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 dir(std::cos(a), 0, std::sin(a));
        glm::vec3 n = glm::normalize(glm::vec3(dir.x, slope, dir.z));
        // The first and last columns share a position but need u = 0 and u = 1, so the seam has
        // its own vertices; sharing them would squeeze the whole texture backwards into the last
        // segment.
        float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Add({dir.x * r0, y0, dir.z * r0}, n, {u, 0.0f});
        b.Add({dir.x * r1, y1, dir.z * r1}, n, {u, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t p = first + static_cast<uint32_t>(i) * 2;
        // Bottom vertices sit at even offsets and top ones at odd offsets. At a cone's tip p + 1
        // and p + 3 coincide, so the first triangle has no area and the second forms the side.
        b.Quad(p, p + 1, p + 3, p + 2);
    }
}

// Latitude/longitude sphere of `radius`. The upper half is shifted up by `halfGap` and the lower
// half down, with the equator row present in both, which makes a capsule when halfGap > 0.
// u runs once around, v from the bottom pole (0) to the top pole (1).
void AddSphere(Builder& b, float radius, float halfGap, int segments) {
    int half = std::max(2, segments / 4);  // rings per hemisphere
    uint32_t first = static_cast<uint32_t>(b.vertices.size());
    int rowLength = segments + 1;
    int rows = 0;
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        float shift = hemisphere == 0 ? halfGap : -halfGap;
        for (int k = 0; k <= half; ++k) {
            // The second hemisphere starts again at r = half, repeating the equator with the
            // opposite shift. With 16 segments half is 4, so rows 4 and 5 are both equators and
            // the table has 10 rows.
            int r = hemisphere * half + k;
            float phi = kPi * static_cast<float>(r) / static_cast<float>(2 * half);  // 0 at the top
            float y = std::cos(phi);
            float ringRadius = std::sin(phi);
            for (int s = 0; s <= segments; ++s) {
                float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                glm::vec3 n(std::cos(a) * ringRadius, y, std::sin(a) * ringRadius);
                float u = static_cast<float>(s) / static_cast<float>(segments);
                b.Add(n * radius + glm::vec3(0, shift, 0), n, {u, 1.0f - phi / kPi});
            }
            ++rows;
        }
    }
    // Joins each row to the one below. The quads between the two equator rows become the capsule's
    // straight side; on a plain sphere they have no height. For radius and halfGap 0.5 that side
    // spans y = -0.5 to 0.5, and the capsule is 2 tall.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = first + static_cast<uint32_t>(r * rowLength + s);
            uint32_t c = a + static_cast<uint32_t>(rowLength);
            b.Quad(a, a + 1, c + 1, c);
        }
    }
}

void AddPlane(Builder& b) {
    glm::vec3 n(0, 1, 0);
    uint32_t i0 = b.Add({-5, 0, -5}, n, {0, 0});
    uint32_t i1 = b.Add({5, 0, -5}, n, {1, 0});
    uint32_t i2 = b.Add({5, 0, 5}, n, {1, 1});
    uint32_t i3 = b.Add({-5, 0, 5}, n, {0, 1});
    // Taken in reverse because x towards z winds about -y; this order faces the quad up, matching
    // its normal.
    b.Quad(i0, i3, i2, i1);
}

}  // namespace

const char* ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return "Box";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Cone: return "Cone";
    }
    return "Unknown";
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)), serial_(g_nextSerial++) {
    Validate();
}

// Keeps the serial and raises the version only once the new data is validated. The spans must not
// view this mesh's own vectors, because assign overwrites them while reading.
void Mesh::SetGeometry(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices) {
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    Validate();
    ++version_;
}

void Mesh::Validate() {
    // Drop triangles that point past the vertices rather than reading out of bounds later
    // (compacted in place; a trailing partial triangle goes too).
    const auto count = static_cast<uint32_t>(vertices_.size());
    const size_t triangles = indices_.size() / 3;
    // Write position of the compaction. It never passes the triangle being read, so nothing unread
    // is overwritten. With 4 vertices, indices 0 1 2, 0 2 9, 3 end as 0 1 2.
    size_t kept = 0;
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t a = indices_[t * 3], b = indices_[t * 3 + 1], c = indices_[t * 3 + 2];
        if (a >= count || b >= count || c >= count) continue;
        indices_[kept++] = a;
        indices_[kept++] = b;
        indices_[kept++] = c;
    }
    indices_.resize(kept);
    footprintRadius_ = 0.0f;
    // Starts from a real vertex so a mesh lying wholly above y = 0 gets its true minimum; an empty
    // mesh reports 0. The bounds cover every vertex, including those no triangle uses.
    minY_ = vertices_.empty() ? 0.0f : vertices_[0].position.y;
    for (const MeshVertex& v : vertices_) {
        footprintRadius_ = std::max(footprintRadius_, std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z));
        minY_ = std::min(minY_, v.position.y);
    }
}

std::shared_ptr<Mesh> Mesh::MakePrimitive(PrimitiveType type, int segments) {
    // Three segments are the fewest that enclose a volume. Box and plane ignore the count.
    segments = std::clamp(segments, 3, 256);
    Builder b;
    switch (type) {
        case PrimitiveType::Box: AddBox(b); break;
        case PrimitiveType::Cylinder:
            AddWall(b, -1.0f, 0.5f, 1.0f, 0.5f, segments);
            AddCap(b, 1.0f, 0.5f, 1.0f, segments);
            AddCap(b, -1.0f, 0.5f, -1.0f, segments);
            break;
        case PrimitiveType::Sphere: AddSphere(b, 0.5f, 0.0f, segments); break;
        case PrimitiveType::Capsule: AddSphere(b, 0.5f, 0.5f, segments); break;
        case PrimitiveType::Plane: AddPlane(b); break;
        case PrimitiveType::Cone:
            AddWall(b, -0.5f, 0.5f, 0.5f, 0.0f, segments);
            AddCap(b, -0.5f, 0.5f, -1.0f, segments);
            break;
    }
    auto mesh = std::make_shared<Mesh>(ToString(type), std::move(b.vertices), std::move(b.indices));
    mesh->SetDoubleSided(type == PrimitiveType::Plane);  // floors and walls are seen from either side
    return mesh;
}

// The table is built once, on the first call, and its order must follow the PrimitiveType
// enumerators because the type's value is the index. A value past the end gets the box.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static const std::shared_ptr<const Mesh> shared[] = {
        MakePrimitive(PrimitiveType::Box),     MakePrimitive(PrimitiveType::Cylinder),
        MakePrimitive(PrimitiveType::Sphere),  MakePrimitive(PrimitiveType::Capsule),
        MakePrimitive(PrimitiveType::Plane),   MakePrimitive(PrimitiveType::Cone),
    };
    auto index = static_cast<size_t>(type);
    return index < std::size(shared) ? shared[index] : shared[0];
}

}  // namespace engine::render
