#pragma once
// The desktop window with its OpenGL context (3.3 core, or GLES 3.0 where 3.3 is missing).
// Headless runs never open one. The event pump forwards pointer and key input to an InputSink
// and reports quit requests and focus changes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace engine::render {

class InputSink;

struct WindowOptions {
    std::string title = "Barkeep";
    int width = 1280;
    int height = 720;
    bool portrait = false;   // 720x1280 (width and height swapped)
    bool resizable = true;
    bool vsync = false;
    bool hidden = false;     // for tests and screenshots
    bool forceGles = false;  // skip the desktop GL attempt (checks the GLES path)
};

class Window {
public:
    // Opens the window and its context; logs an error and returns null when that fails.
    static std::shared_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 Size() const;          // window units
    glm::ivec2 DrawableSize() const;  // framebuffer pixels
    bool IsGles() const;
    // "OpenGL 3.3 core (renderer name)" or "OpenGL ES 3.0 (...)".
    const std::string& ContextDescription() const;

    // Handles every pending event. Returns false once a quit was requested.
    bool PumpEvents();
    bool QuitRequested() const;

    // The sink is borrowed: it must stay alive while set (pass nullptr to clear).
    void SetInputSink(InputSink* sink);
    void SetOnQuit(std::function<void()> onQuit);
    // false on focus loss or minimise, true when focus comes back.
    void SetOnFocusChanged(std::function<void(bool focused)> onFocusChanged);
    // Sends application pause(true) to `world` on focus loss, minimise and before quitting, and
    // pause(false) when focus returns. The world must outlive the window's event pumping.
    void ForwardPauseTo(World& world);

    // Key state by SDL key name ("W", "Left", "Space"); unknown names read as up.
    bool IsKeyDown(std::string_view keyName) const;
    glm::vec2 KeyDirection() const;

    void MakeCurrent();
    void SwapBuffers();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
