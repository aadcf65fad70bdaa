#pragma once
// Draws the world canvases of a UiDrawList with the scene camera, after the opaque world:
// depth-tested canvases first, then those drawn on top, each group back to front (lower sort
// order first). Consecutive runs that need the same texture (plain colour and glyphs need none
// of their own) are merged across canvases, so many canvases sharing the font atlas and one
// sprite cost one draw per depth mode. Depth is tested but never written.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/internal/GlResources.h"

namespace engine::ui {
struct UiDrawList;
struct UiWorldCommand;
}  // namespace engine::ui

namespace engine::render::detail {

class ExternalTextureSource;
class UiPass;

struct WorldUiView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
};

struct WorldUiStats {
    int drawCalls = 0;
    int canvases = 0;
};

class WorldUiPass {
public:
    WorldUiPass() = default;
    ~WorldUiPass();
    WorldUiPass(const WorldUiPass&) = delete;
    WorldUiPass& operator=(const WorldUiPass&) = delete;

    bool Init(bool gles);
    // `textures` gives the font atlas and sprites (its font must be uploaded for this list).
    WorldUiStats Draw(const ui::UiDrawList& list, const WorldUiView& view, UiPass& textures,
                      ExternalTextureSource& external);

private:
    struct Entry {
        uint32_t canvas;
        float distance;
    };
    struct Run {
        const ui::UiWorldCommand* texture;  // the command whose texture the run binds; null: none
        uint32_t firstIndex;
        uint32_t indexCount;
        bool depthTest;
    };
    // Sorts the visible canvases and merges their commands into runs over indices_.
    void Batch(const ui::UiDrawList& list, const WorldUiView& view);

    ShaderProgram program_;
    GLint viewProjection_ = -1, right_ = -1, up_ = -1, forward_ = -1, font_ = -1, texture_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    // Kept between frames, so a steady frame allocates nothing.
    std::vector<Entry> order_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
};

}  // namespace engine::render::detail
