/*
 * Opens an SDL window with an OpenGL context and turns SDL events into calls on an input sink and
 * on quit and focus callbacks. Open prefers desktop GL and falls back to GLES. PumpEvents first
 * drains the event queue through Impl::Handle, then reads the keyboard and reports a changed
 * direction. Pointer positions reach the sink in drawable pixels, with the mouse as pointer 0 and
 * fingers numbered from 1. The sink is held as a plain pointer, so it must stay alive while set.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/InputSink.h"

namespace engine::render {

// Owns the SDL handles and the input state. Open fills one before a Window exists, so an early
// return there cleans up through this destructor.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool quit = false;
    bool mouseDown = false;
    std::string description;
    InputSink* sink = nullptr;
    std::function<void()> onQuit;
    std::function<void(bool)> onFocus;
    std::map<SDL_FingerID, int> fingers;  // finger -> pointer id
    glm::vec2 lastKeyDirection{0.0f};

    // Tears down in reverse order of creation: the context, its window, then the video subsystem
    // that Open started. Either handle can be null after a failed Open.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window units to drawable pixels (they differ on high-density displays).
    glm::vec2 ToPixels(float x, float y) const {
        // Starting at 1 and the max below keep the division away from zero. In a 1280-wide window
        // with a 2560-wide drawable, x = 100 becomes 200.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {x * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)),
                y * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1))};
    }
    // SDL gives finger positions as fractions of the window, so 0.5 on a 2560-wide drawable is
    // pixel 1280.
    glm::vec2 FingerPixels(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {nx * static_cast<float>(dw), ny * static_cast<float>(dh)};
    }
    // Returns the finger's existing id or gives it the lowest free one from 1 up; with 1 and 3 in
    // use, a new finger gets 2. Zero stays reserved for the mouse.
    int FingerId(SDL_FingerID finger) {
        auto it = fingers.find(finger);
        if (it != fingers.end()) return it->second;
        int id = 1;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers[finger] = id;
        return id;
    }
    void Focus(bool focused) {
        if (onFocus) onFocus(focused);
    }
    void Handle(const SDL_Event& e);
};

namespace {

// Must run before the window is created, since SDL picks the window's pixel format from these
// values. The reset drops whatever an earlier attempt set.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
Window::~Window() = default;

std::shared_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    int width = options.width > 0 ? options.width : 1280;
    int height = options.height > 0 ? options.height : 720;
    // A default 1280x720 becomes 720x1280; a size that is already tall is kept.
    if (options.portrait && width > height) std::swap(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::string failures;
    // Each attempt makes its own window, because the attributes take effect at window creation.
    // Failure messages add up and are logged only if no attempt succeeds.
    for (bool gles : {false, true}) {
        if (!gles && options.forceGles) continue;
        SetContextAttributes(gles);
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
        if (!impl->window) {
            failures += std::string(gles ? " GLES 3.0: " : " GL 3.3: ") + SDL_GetError();
            continue;
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) {
            impl->gles = gles;
            break;
        }
        failures += std::string(gles ? " GLES 3.0: " : " GL 3.3: ") + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        // Nulled so that the destructor doesn't destroy the same window again when this was the
        // last attempt.
        impl->window = nullptr;
    }
    if (!impl->context) {
        Log::Error("Window: no OpenGL 3.3 or GLES 3.0 context could be made:" + failures);
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come first.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    impl->description = impl->gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    return std::shared_ptr<Window>(new Window(std::move(impl)));
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

bool Window::IsGles() const { return impl_->gles; }
const std::string& Window::ContextDescription() const { return impl_->description; }
bool Window::QuitRequested() const { return impl_->quit; }
void Window::SetInputSink(InputSink* sink) { impl_->sink = sink; }
void Window::SetOnQuit(std::function<void()> onQuit) { impl_->onQuit = std::move(onQuit); }
void Window::SetOnFocusChanged(std::function<void(bool)> onFocusChanged) { impl_->onFocus = std::move(onFocusChanged); }

// Replaces any quit and focus callbacks set earlier. They keep the world's address, so the world
// must outlive them or they must be replaced first.
void Window::ForwardPauseTo(World& world) {
    World* target = &world;
    SetOnFocusChanged([target](bool focused) { target->SendApplicationPause(!focused); });
    SetOnQuit([target] { target->SendApplicationPause(true); });
}

void Window::Impl::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Repeated quit events run the callback once; the flag is never cleared.
            if (!quit) {
                quit = true;
                if (onQuit) onQuit();
            }
            break;
        case SDL_WINDOWEVENT:
            // Minimising can raise both the focus-lost and the minimised event, so the callback
            // may get the same value twice in a row.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: Focus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: Focus(true); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also synthesise mouse events from touches; skipping those keeps a finger
            // from being reported a second time as pointer 0.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                if (sink) sink->OnPointerDown(0, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are forwarded only while the left button is held, so the sink gets no hover
            // movement.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown && sink)
                sink->OnPointerMove(0, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped, which keeps downs and ups paired.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                if (sink) sink->OnPointerUp(0, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            // The finger gets its id even without a sink, so one attached in mid-gesture still
            // receives its moves and release.
            if (sink) sink->OnPointerDown(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
            else FingerId(e.tfinger.fingerId);
            break;
        case SDL_FINGERMOTION:
            if (sink && fingers.count(e.tfinger.fingerId))
                sink->OnPointerMove(fingers[e.tfinger.fingerId], FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP: {
            auto it = fingers.find(e.tfinger.fingerId);
            if (it == fingers.end()) break;
            int id = it->second;
            // Erased before the sink is called, so the id is already free for the next finger.
            fingers.erase(it);
            if (sink) sink->OnPointerUp(id, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_TEXTINPUT:
            if (sink) sink->OnText(e.text.text);
            break;
        default: break;
    }
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e);
    // Read after the queue is drained, because SDL updates the keyboard state while it pumps
    // events.
    glm::vec2 direction = KeyDirection();
    if (direction != impl_->lastKeyDirection) {
        // Remembered even without a sink, so one attached while a key is held hears nothing until
        // the direction changes.
        impl_->lastKeyDirection = direction;
        if (impl_->sink) impl_->sink->OnKeyDirection(direction);
    }
    return !impl_->quit;
}

bool Window::IsKeyDown(std::string_view keyName) const {
    std::string name(keyName);
    SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    // An unrecognised key name counts as not pressed.
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return code < count && state[code] != 0;
}

// Opposite keys cancel out, and D with the right arrow still counts once. Diagonals are not
// normalised: W and D give (1, 1), with a length of about 1.41.
glm::vec2 Window::KeyDirection() const {
    int count = 0;
    const Uint8* s = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode a, SDL_Scancode b) { return (a < count && s[a]) || (b < count && s[b]); };
    glm::vec2 d(0.0f);
    if (down(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) d.x += 1.0f;
    if (down(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)) d.x -= 1.0f;
    if (down(SDL_SCANCODE_W, SDL_SCANCODE_UP)) d.y += 1.0f;
    if (down(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)) d.y -= 1.0f;
    return d;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

}  // namespace engine::render
