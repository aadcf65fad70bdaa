// Procedural primitives and material properties.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;
using namespace engine::render;

TEST(MeshTest, PrimitivesHaveTheirSizesValidIndicesAndUnitNormals) {
    struct Case {
        PrimitiveType type;
        glm::vec3 min, max;
    };
    // Expected bounds in object space. The capsule and the cylinder are two units tall, twice the
    // box, and the plane is ten units wide with no thickness, so code that scales primitives must
    // allow for these sizes.
    const Case cases[] = {
        {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        ASSERT_TRUE(mesh);
        SCOPED_TRACE(ToString(c.type));
        // The bounds start inside out, so the first vertex replaces both ends.
        glm::vec3 lo(1e9f), hi(-1e9f);
        glm::vec2 uvLo(1e9f), uvHi(-1e9f);
        for (const MeshVertex& v : mesh->Vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            ASSERT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f)
                << "uv (" << v.uv.x << ", " << v.uv.y << ")";
            uvLo = glm::min(uvLo, v.uv);
            uvHi = glm::max(uvHi, v.uv);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f);
        }
        // Exact equality needs some vertex to sit precisely on 0 and some on 1 along each axis,
        // though not the same vertex for both. The range check in the loop alone would also accept
        // coordinates that cover just part of the texture.
        EXPECT_EQ(uvLo, glm::vec2(0.0f)) << "texture coordinates span the whole texture";
        EXPECT_EQ(uvHi, glm::vec2(1.0f));
        // Checked first because an empty list would pass both the multiple-of-three test and the
        // range loop.
        ASSERT_FALSE(mesh->Indices().empty());
        EXPECT_EQ(mesh->Indices().size() % 3, 0u);
        for (uint32_t i : mesh->Indices()) ASSERT_LT(i, mesh->Vertices().size());
        // Compares the pointers: a second request must return the same mesh object, not an equal
        // copy. A change to a primitive's geometry would therefore reach every user of it.
        EXPECT_EQ(Mesh::Primitive(c.type), mesh) << "primitives are shared";
    }
}

// Back-face culling relies on every triangle winding counter-clockwise about its outward normal.
TEST(MeshTest, PrimitiveTrianglesWindAboutTheirNormalsAndOnlyThePlaneIsDoubleSided) {
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                               PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Cone}) {
        SCOPED_TRACE(ToString(type));
        auto mesh = Mesh::Primitive(type);
        // The plane has no thickness and would vanish from below if its back faces were culled.
        EXPECT_EQ(mesh->DoubleSided(), type == PrimitiveType::Plane);
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        size_t checked = 0, wrong = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
            // With counter-clockwise winding this cross product points out of the surface. Its
            // length is twice the triangle's area, which lets the next line recognise collapsed
            // triangles, whose direction would mean nothing.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // pole triangles of spheres collapse
            ++checked;
            // Only the sign matters, so the three vertex normals are summed without normalising. A
            // zero or negative result means the triangle faces away from its normals and would be
            // culled from outside.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        // Without this, a mesh whose triangles were all skipped as collapsed would pass with zero
        // wrong.
        EXPECT_GT(checked, 0u);
        EXPECT_EQ(wrong, 0u) << "of " << checked << " triangles";
    }
}

TEST(MeshTest, OutOfRangeTrianglesAreDropped) {
    // Three vertices allow indices 0 to 2. The triangle 0, 1, 7 is dropped whole because of the 7,
    // and the final 2 is dropped because it completes no triangle, leaving 0, 1, 2.
    Mesh mesh("Bad", {{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}}, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MaterialTest, AngerTintGoesTowardsRedAndKeepsAlpha) {
    Color base(0.2f, 0.6f, 0.8f, 0.5f);
    EXPECT_EQ(TintForAnger(base, 0.0f), base);
    Color full = TintForAnger(base, 1.0f);
    // The alpha comes from the base colour, 0.5 here, and the rest from the tint, so an angry
    // see-through object stays see-through.
    EXPECT_EQ(full, kAngryTint.WithAlpha(0.5f));
    Color half = TintForAnger(base, 0.5f);
    EXPECT_GT(half.r, base.r);
    EXPECT_LT(half.g, base.g);
    // The amount is limited to 0 to 1: 7 acts like 1, and -1 further down acts like 0.
    EXPECT_EQ(TintForAnger(base, 7.0f), full) << "clamped";
    EXPECT_EQ(TintForAnger(base, -1.0f), base);
}

TEST(MaterialTest, ScrollOffsetIsTheFractionOfTilesTravelled) {
    struct Case {
        float speed;
        double time;
        float offset;
    };
    // The offset is the fractional part of speed times time. 2 times 1.25 is 2.5, giving 0.5; -0.5
    // times 0.5 is -0.25, which wraps up to 0.75 to stay in range. Time is a double because a
    // float near a million seconds moves in steps of 1/16 second. A NaN in either input gives 0.
    const Case cases[] = {
        {1.2f, 0.0, 0.0f}, {0.5f, 1.5, 0.75f}, {2.0f, 1.25, 0.5f}, {-0.5f, 0.5, 0.75f},
        {0.25f, 1.0e6, 0.0f}, {std::nanf(""), 1.0, 0.0f}, {1.0f, std::nan(""), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " tiles/s at " << c.time << " s");
        const float offset = ScrollOffset(c.speed, c.time);
        EXPECT_NEAR(offset, c.offset, 1e-5f);
        // The tolerance above would let through a tiny negative value; this holds the result to
        // the half-open range from 0 up to but excluding 1.
        EXPECT_TRUE(offset >= 0.0f && offset < 1.0f);
    }
}

class MeshRendererTest : public testing_support::WorldTest {};

TEST_F(MeshRendererTest, TextureScrollAdvancesWithTheGameClockAndStopsAtTimeScaleZero) {
    auto material = std::make_shared<Material>("Path");
    material->SetTexture(std::string(kChevronsTexture));
    material->SetFloat(kScrollSpeedProperty, 0.5f);
    auto& r = world.CreateObject("Path").AddComponent<MeshRenderer>(PrimitiveType::Plane, material);
    EXPECT_EQ(r.TextureScroll(world.Clock().time), glm::vec2(1.0f, 0.0f)) << "one tile, no shift at the start";

    // The scale sets the tile count in x and leaves the shift in y alone: below, y is still 1.5
    // times 0.5, or 0.75.
    r.SetFloat(kScrollingScaleProperty, 6.0f);
    Frames(15, 0.1f);  // 1.5 s at 0.5 tiles per second
    glm::vec2 scroll = r.TextureScroll(world.Clock().time);
    EXPECT_FLOAT_EQ(scroll.x, 6.0f);
    EXPECT_NEAR(scroll.y, 0.75f, 1e-4f);

    world.Clock().timeScale = 0.0f;
    // Ten frames at time scale 0 add nothing to the game clock, and the scroll is computed from
    // that clock, so it cannot drift during a pause.
    Frames(10, 0.1f);
    EXPECT_NEAR(r.TextureScroll(world.Clock().time).y, 0.75f, 1e-4f) << "paused: the texture holds still";
    world.Clock().timeScale = 1.0f;
    Frames(5, 0.1f);
    EXPECT_NEAR(r.TextureScroll(world.Clock().time).y, 0.0f, 1e-4f) << "2 s: a whole tile, back to the start";
}

TEST_F(MeshRendererTest, OverridesShadowTheSharedMaterial) {
    auto material = std::make_shared<Material>("Skin", Color(0.5f, 0.5f, 0.5f));
    material->SetFloat("_ScrollingScale", 2.0f);
    auto& a = world.CreateObject("A").AddComponent<MeshRenderer>(PrimitiveType::Capsule, material);
    auto& b = world.CreateObject("B").AddComponent<MeshRenderer>(PrimitiveType::Capsule, material);
    EXPECT_FLOAT_EQ(a.GetFloat("_ScrollingScale"), 2.0f);
    // When neither the renderer nor its material has the property, the caller's fallback is
    // returned.
    EXPECT_FLOAT_EQ(a.GetFloat("_Missing", -1.0f), -1.0f);

    // The override is stored on the one renderer. The second renderer, which shares the material,
    // keeps its colour, and the material never gains the property.
    a.SetFloat(kAngrinessProperty, 1.0f);
    EXPECT_EQ(a.DrawColor(), kAngryTint);
    EXPECT_EQ(b.DrawColor(), material->BaseColor());
    EXPECT_FALSE(material->HasFloat(kAngrinessProperty));

    a.SetColor(Color::Blue());
    // The anger override must go as well, since at 1 the tint would hide the new blue.
    a.ClearFloat(kAngrinessProperty);
    EXPECT_EQ(a.DrawColor(), Color::Blue());
    // With both overrides gone the colour comes from the shared material again.
    a.ClearColor();
    EXPECT_EQ(a.DrawColor(), material->BaseColor());

    // Null selects the shared default material, so a renderer still has one to draw with.
    a.SetMaterial(nullptr);
    EXPECT_EQ(a.GetMaterial(), Material::Default());
    auto box = Mesh::Primitive(PrimitiveType::Box);
    a.SetMesh(box);
    EXPECT_EQ(a.GetMesh(), box);
}

}  // namespace
