#include "RenderFixture.h"

#include <dlfcn.h>

#include "XvfbDisplay.h"
#include "engine/core/SceneObject.h"

// The GL driver stack keeps a few process-lifetime allocations, and SDL unloads it before the
// leak check, which would leave those reports without a module name. The fixture pins the
// libraries (below) so the reports name them, and these entries silence exactly those.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libdbus\nleak:libGL.so\n"
           "leak:libGLX.so\nleak:libX11\nleak:libxcb\nleak:libEGL\nleak:libGLESv2\nleak:libgbm\n";
}

namespace render_test {
namespace {
XvfbDisplay g_display;
bool g_displayReady = false;

void PinGlLibraries() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    for (const char* lib : {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libX11.so.6", "libdbus-1.so.3",
                            "libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libgbm.so.1",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // absent libraries are fine
}
}  // namespace

std::shared_ptr<engine::render::Window> RenderTest::window_;

void RenderTest::SetUpTestSuite() {
    g_displayReady = g_display.Start();
    if (!g_displayReady) return;
    PinGlLibraries();
    engine::render::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    window_ = engine::render::Window::Open(options);
}

void RenderTest::TearDownTestSuite() {
    window_.reset();
    g_display.Stop();
}

void RenderTest::SetUp() {
    if (!g_displayReady) GTEST_SKIP() << g_display.Problem();
    ASSERT_TRUE(window_) << "no GL window could be opened";
    engine::render::RendererOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.present = false;
    renderer_ = engine::render::Renderer::Create(world, window_, options);
    ASSERT_TRUE(renderer_) << "the renderer could not start";
    world.AddSystem(renderer_);
}

void RenderTest::TearDown() {
    if (renderer_) world.RemoveSystem(renderer_);
    world.DestroyAllObjects();
    renderer_.reset();
}

engine::render::Camera& RenderTest::MakeCamera(const glm::vec3& position, const glm::vec3& target) {
    engine::SceneObject& o = world.CreateObject("Main Camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().LookAt(target);
    auto& camera = o.AddComponent<engine::render::Camera>();
    camera.SetClearColor(engine::Color::Black());
    return camera;
}

engine::render::Image RenderTest::DrawFrame() {
    Frames(1);
    return renderer_->ReadPixels();
}

}  // namespace render_test
