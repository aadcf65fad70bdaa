// Ribbons laid along polylines on the ground, and meshes whose geometry changes.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/render/MeshRibbon.h"

namespace {

using namespace engine::render;

TEST(MeshRibbonTest, AnLShapedRibbonKeepsItsWidthMitresTheCornerAndRunsVAlongItsLength) {
    // The legs are 3 and 4 units, 7 in total. The third point lies 0.0005 from the second and is
    // merged with it, which leaves three points with two vertices each, and two segments of two
    // triangles each: 6 vertices and 12 indices.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 3}, {0, 0, 3.0005f}, {4, 0, 3}};  // a near-duplicate
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const float length = BuildGroundRibbon(points, 0.5f, vertices, indices);
    EXPECT_NEAR(length, 7.0f, 1e-3f);
    ASSERT_EQ(vertices.size(), 6u) << "the near-duplicate point is skipped";
    ASSERT_EQ(indices.size(), 12u);

    // Going +z, the left edge is at -x; the start and end are square, the corner mitred.
    EXPECT_NEAR(vertices[0].position.x, -0.25f, 1e-5f);
    EXPECT_NEAR(vertices[1].position.x, 0.25f, 1e-5f);
    // A mitred right-angle corner lies the half width times the square root of 2 from the path,
    // about 0.354. That is what keeps both legs at full width; here it falls at (-0.25, 3.25).
    EXPECT_NEAR(glm::length(vertices[2].position - glm::vec3(0, 0, 3)), 0.25f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(vertices[2].position.x, -0.25f, 1e-4f) << "outer corner";
    EXPECT_NEAR(vertices[2].position.z, 3.25f, 1e-4f);
    EXPECT_NEAR(vertices[5].position.z, 3.0f - 0.25f, 1e-5f) << "going +x, the right edge is at -z";

    // V is the distance walked divided by the whole length, so the corner gets 3/7. Both vertices
    // of a pair share it.
    const float expectedV[] = {0.0f, 0.0f, 3.0f / 7.0f, 3.0f / 7.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < vertices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertices[i].uv.y, expectedV[i], 1e-4f);
        // Vertices come in pairs, left edge first with u = 0, then right edge with u = 1.
        EXPECT_FLOAT_EQ(vertices[i].uv.x, i % 2 == 0 ? 0.0f : 1.0f);
        EXPECT_EQ(vertices[i].normal, glm::vec3(0, 1, 0));
    }
    for (size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3 a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
                        c = vertices[indices[t + 2]].position;
        // A positive y means the triangle faces up, so it survives back-face culling when seen
        // from above.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " winds counter-clockwise about +y";
    }
}

TEST(MeshRibbonTest, SharpTurnsCapTheMitreAndDegenerateInputGivesNoRibbon) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Nearly doubling back: the mitre would reach far out; it stops at twice the half width.
    BuildGroundRibbon(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}, {0.1f, 0, 0}}, 0.5f, vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    // The half width is 0.25, so the cap is 0.5. Uncapped, this turn of about 177 degrees would
    // push the corner roughly 10 units out.
    EXPECT_LE(glm::length(vertices[2].position - glm::vec3(0, 0, 2)), 0.5f + 1e-4f);

    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        float width;
    };
    // The two places 0.0001 apart count as one point, leaving no segment to build. NaN needs its
    // own case because comparisons with it are false, so a plain test for a width at or below zero
    // would miss it.
    const Case cases[] = {
        {"no points", {}, 0.5f},
        {"one point", {{1, 0, 1}}, 0.5f},
        {"one place twice", {{1, 0, 1}, {1, 0, 1.0001f}}, 0.5f},
        {"no width", {{0, 0, 0}, {0, 0, 1}}, 0.0f},
        {"width not a number", {{0, 0, 0}, {0, 0, 1}}, std::nanf("")},
    };
    // The vectors still hold the sharp-turn ribbon when the first case runs, so finding them empty
    // shows that a refused build clears its outputs instead of leaving old geometry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildGroundRibbon(c.points, c.width, vertices, indices), 0.0f);
        EXPECT_TRUE(vertices.empty());
        EXPECT_TRUE(indices.empty());
    }
}

TEST(MeshRibbonTest, SetGeometryReusesTheMeshStorageAndBumpsTheVersion) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    BuildGroundRibbon(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, 0.4f, vertices, indices);
    Mesh mesh("Ribbon", {}, {});
    EXPECT_EQ(mesh.Version(), 0u);
    mesh.SetGeometry(vertices, indices);
    // The version goes up by one with each SetGeometry, so a holder of derived data can tell that
    // the geometry has changed.
    EXPECT_EQ(mesh.Version(), 1u);
    EXPECT_EQ(mesh.Indices(), indices);
    const MeshVertex* storage = mesh.Vertices().data();
    // Copied because the next build overwrites the vector, and the last step needs these six
    // vertices again.
    const std::vector<MeshVertex> builtVertices = vertices;

    BuildGroundRibbon(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}}, 0.4f, vertices, indices);
    mesh.SetGeometry(vertices, indices);
    EXPECT_EQ(mesh.Version(), 2u);
    EXPECT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_EQ(mesh.Vertices().data(), storage) << "a smaller mesh fits in the storage it had";
    // The farthest corner lies 0.2 to the side and 1 along z from the origin, about 1.02. The
    // radius is measured in the ground plane from the mesh origin.
    EXPECT_NEAR(mesh.FootprintRadius(), std::hypot(0.2f, 1.0f), 1e-4f) << "bounds follow the new geometry";

    const std::vector<uint32_t> bad = {0, 1, 2, 0, 9, 1, 3};  // one good triangle, one out of range, a stray index
    mesh.SetGeometry(builtVertices, bad);
    // SetGeometry filters indices just as the constructor does: 0, 9, 1 goes for its 9 and the
    // lone 3 for completing no triangle.
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
}

}  // namespace
