#include "WindowRun.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "FramePacer.h"
#include "GameSession.h"
#include "WindowInput.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "game/framework/audio/GamepadHaptics.h"
#include "game/framework/audio/HapticsManager.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr float kMaxFrameDelta = 0.1f;  // a stall (dragging the window, a debugger) is not a leap
constexpr int kScreenshotFrames = 60;

// Keeps the GL driver libraries loaded until the process ends, so leak reports name them.
void PinGlLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* lib : {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libX11.so.6", "libdbus-1.so.3",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // absent libraries are fine
#endif
}

// Builds the UI draw list in the draw phase, before the renderer (added after it) draws.
class UiFrame final : public engine::EngineSystem {
public:
    explicit UiFrame(engine::World& world) : world_(world) {}
    void OnDraw() override { engine::ui::Canvas::BuildAllDrawLists(world_, list_); }
    const engine::ui::UiDrawList& List() const { return list_; }

private:
    engine::World& world_;
    engine::ui::UiDrawList list_;
};

// A screenshot shows the floating joystick in use: over the last frames it holds a simulated
// touch that starts low on the left and drags up and to the right.
class SimulatedDrag {
public:
    static constexpr int kFrames = 24;
    void Feed(int frame, int lastFrame, glm::vec2 screen) {
        int first = std::max(0, lastFrame - kFrames);
        if (frame < first) return;
        int k = frame - first;
        glm::vec2 start{screen.x * 0.2f, screen.y * 0.24f};
        glm::vec2 offset = glm::vec2(0.6f, 0.8f) * (screen.y * 0.06f) * std::min(1.0f, static_cast<float>(k) / 8.0f);
        engine::ui::Input::FeedPointer(k == 0 ? engine::ui::PointerAction::Down : engine::ui::PointerAction::Move,
                                       kPointer, start + offset);
    }

private:
    static constexpr int kPointer = 1;
};

// --open-settings: presses the HUD's settings button once it exists, as a player would.
bool PressSettingsButton(engine::World& world) {
    engine::SceneObject* object = world.FindObjectByName("Settings Button");
    engine::ui::Button* button = object && object->ActiveInHierarchy() ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->Click();
    return button != nullptr;
}

}  // namespace

int RunWindowed(const Options& options, std::ostream& out, std::ostream& err, FramePacing* pacing) {
    const bool screenshot = !options.screenshot.empty();
    PinGlLibraries();
    engine::render::WindowOptions windowOptions;
    windowOptions.portrait = options.portrait;
    windowOptions.hidden = screenshot;
    windowOptions.vsync = !screenshot;
    std::shared_ptr<engine::render::Window> window = engine::render::Window::Open(windowOptions);
    if (!window) {
        err << "barkeep: the window could not be opened\n";
        return 4;
    }

    // Haptic patterns as a game controller's rumble, where one is connected.
    barkeep::HapticsManager::InstallLibrary(std::make_shared<barkeep::GamepadHaptics>());
    struct HapticsUninstall {
        ~HapticsUninstall() { barkeep::HapticsManager::InstallLibrary(nullptr); }
    } hapticsUninstall;

    GameSession session(options);
    // A screenshot run is silent: it renders frames as fast as it can, not in real time.
    if (screenshot) session.SetAudioOutput(engine::audio::OutputKind::None);
    if (int code = session.Start(err)) return code;
    engine::World& world = session.World();

    engine::render::RendererOptions rendererOptions;
    rendererOptions.contentRoot = session.ContentRoot();
    rendererOptions.present = !screenshot;
    if (screenshot) {
        // A fixed picture size, whatever the window manager made of the hidden window.
        rendererOptions.width = options.portrait ? windowOptions.height : windowOptions.width;
        rendererOptions.height = options.portrait ? windowOptions.width : windowOptions.height;
    }
    std::shared_ptr<engine::render::Renderer> renderer = engine::render::Renderer::Create(world, window, rendererOptions);
    if (!renderer) {
        err << "barkeep: the renderer could not start on " << window->ContextDescription() << "\n";
        return 4;
    }
    auto ui = std::make_shared<UiFrame>(world);
    world.AddSystem(ui);
    world.AddSystem(renderer);
    renderer->SetUiDrawList(&ui->List());

    WindowInput input;
    window->SetInputSink(&input);
    window->ForwardPauseTo(world);
    input.FollowScreenSize(renderer->PixelSize());

    // Real-time runs bounded by --seconds stop on the game clock instead of counting frames.
    const bool timed = !screenshot && options.seconds;
    const int frameBudget = timed ? -1 : session.FrameBudget(kFixedStep, screenshot ? kScreenshotFrames : -1);
    SimulatedDrag drag;
    bool settingsToOpen = options.openSettings;
    FramePacer pacer;
    auto last = Clock::now();
    for (int frame = 0; frameBudget < 0 || frame < frameBudget; ++frame) {
        if (timed && world.Clock().time >= *options.seconds) break;
        if (!window->PumpEvents()) break;
        input.PollKeys(*window);
        // Escape closes the window: the next pump quits as the close button does (pause, then
        // the last save in Finish). Should the event not queue, the loop ends here instead.
        if (input.EscapePressed()) {
            if (!RequestWindowClose()) break;
            continue;
        }
        input.FollowScreenSize(renderer->PixelSize());
        if (settingsToOpen) settingsToOpen = !PressSettingsButton(world);
        if (screenshot) {
            drag.Feed(frame, frameBudget - 1, engine::ui::Screen::Size());
            world.StepFrames(1, kFixedStep);
            continue;
        }
        auto now = Clock::now();
        const float period = std::chrono::duration<float>(now - last).count();
        float delta = std::min(period, kMaxFrameDelta);
        last = now;
        if (pacing && frame > 0) {
            pacing->meanSeconds += (period - pacing->meanSeconds) / ++pacing->frames;
            pacing->longestSeconds = std::max(pacing->longestSeconds, static_cast<double>(period));
            pacing->lastTargetFps = world.Clock().targetFrameRate;
        }
        world.Step(delta);
        // The frame-rate setting picks the pace (60 or 30); vsync may be unavailable or ignored
        // by the display, so the loop waits for its own deadline either way.
        std::this_thread::sleep_until(pacer.NextDeadline(Clock::now(), world.Clock().targetFrameRate));
    }

    int code = 0;
    if (screenshot) {
        if (world.Clock().frameCount == 0) renderer->Render();  // --frames 0 still makes a picture
        if (renderer->SavePng(options.screenshot)) {
            glm::ivec2 size = renderer->PixelSize();
            out << "barkeep: wrote " << options.screenshot << " (" << size.x << "x" << size.y << ", "
                << renderer->LastFrame().drawCalls << " draw calls, " << window->ContextDescription() << ")\n";
        } else {
            err << "barkeep: the screenshot could not be written to '" << options.screenshot << "'\n";
            code = 5;
        }
    }
    session.Finish(out, window->QuitRequested());
    if (int problems = session.ReportContentProblems(err); problems && code == 0) code = problems;
    renderer->SetUiDrawList(nullptr);
    world.RemoveSystem(renderer);
    world.RemoveSystem(ui);
    return code;
}

}  // namespace app
