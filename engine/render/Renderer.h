#pragma once
// Draws the world each frame (the draw phase): first every enabled camera with a target texture
// into its render texture (3D previews), then the main camera's view: MeshRenderers instanced by
// mesh + material (back faces of closed meshes culled), blob shadows under shadow casters,
// particles, then the world canvases of the UI draw list (depth-tested or on top, batched), then
// the overlay UI on top (RawImages show render textures by id). Everything
// goes into an off-screen target first, so the last frame can be read back or saved as PNG.
// Optional at run time: headless runs never create one.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"

namespace engine::ui {
struct UiDrawList;
}

namespace engine::render {

class Camera;
class Window;

struct RendererOptions {
    // Size of the off-screen target; 0 follows the window's drawable size.
    int width = 0;
    int height = 0;
    // Whether each frame is shown in the window (tests and screenshots may skip that).
    bool present = true;
    // Folder that UI sprite paths are relative to.
    std::string contentRoot = "content";
};

struct Lighting {
    glm::vec3 direction{-0.3f, -1.0f, 0.5f};  // where the light travels
    Color color{0.75f, 0.72f, 0.68f, 1.0f};
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
    float shadowHeight = 0.0f;     // floor height blob shadows are drawn at
    float shadowOpacity = 0.35f;
    float shadowScale = 1.2f;      // disc radius over the caster's footprint
};

struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadows = 0;
    int particles = 0;
    int uiCommands = 0;
    int worldCanvases = 0;           // world canvases drawn by the main camera
    int worldCanvasDraws = 0;        // draw calls they took (part of drawCalls)
    int renderTextures = 0;          // cameras drawn into render textures
    int pointLights = 0;             // point lights lighting the world
    double buildMicroseconds = 0.0;  // gathering, sorting and batching the world (no GL)
    double cpuMicroseconds = 0.0;    // the whole frame on the CPU: building plus GL submission
};

class Renderer final : public EngineSystem {
public:
    // Needs the window's GL context; logs an error and returns null when the GL functions or
    // shaders are not available. Add the result to the world with World::AddSystem.
    static std::shared_ptr<Renderer> Create(World& world, std::shared_ptr<Window> window,
                                            const RendererOptions& options = {});
    ~Renderer() override;

    void OnDraw() override;
    void OnEndOfFrame() override;
    // Draws a frame now (OnDraw does this every frame).
    void Render();

    // The UI drawn on top each frame. Borrowed: it must stay alive while set (nullptr = none).
    void SetUiDrawList(const ui::UiDrawList* list) { ui_ = list; }

    Lighting& GetLighting() { return lighting_; }
    const FrameStats& LastFrame() const { return stats_; }
    int DrawCallsLastFrame() const { return stats_.drawCalls; }
    glm::ivec2 PixelSize() const;

    // The last rendered frame, top row first.
    Image ReadPixels() const;
    // What a render texture holds, top row first; empty (and logged) when the renderer has no
    // GL copy of it yet (nothing drew into it or showed it).
    Image ReadRenderTexture(uint32_t id) const;
    bool SavePng(const std::string& path) const;

private:
    struct State;
    Renderer(World& world, std::shared_ptr<Window> window, const RendererOptions& options);
    // Draws the world as `camera` sees it into the bound framebuffer of `size` pixels.
    void DrawWorld(Camera& camera, glm::ivec2 size, FrameStats& stats);

    World& world_;
    std::shared_ptr<Window> window_;
    RendererOptions options_;
    Lighting lighting_;
    FrameStats stats_;
    const ui::UiDrawList* ui_ = nullptr;
    std::unique_ptr<State> state_;
};

}  // namespace engine::render
