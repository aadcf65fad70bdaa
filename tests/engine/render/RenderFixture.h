#pragma once
// Fixture for tests that draw: a hidden 320x240 window (under Xvfb when there is no display)
// shared by the suite, and a renderer drawing this test's world off-screen.

#include <array>
#include <memory>

#include "support/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace render_test {

class RenderTest : public testing_support::WorldTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A main camera at `position` looking at `target`, clearing to black.
    engine::render::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& target);
    // Runs one frame and reads it back.
    engine::render::Image DrawFrame();

    static std::shared_ptr<engine::render::Window> window_;
    std::shared_ptr<engine::render::Renderer> renderer_;
};

using Rgba = std::array<uint8_t, 4>;

}  // namespace render_test
