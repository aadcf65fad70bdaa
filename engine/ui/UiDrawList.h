#pragma once
// What the UI toolkit hands the renderer each frame: triangles in screen pixels (origin at the
// top-left corner, y down) with texture coordinates and colours, grouped into draw commands by
// texture. Images, fills (horizontal, vertical, radial), text glyphs and alpha groups are already
// resolved into these vertices, so the renderer only uploads and draws.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

struct UiVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;        // (0, 0) = top-left texel row of the texture, (1, 1) = bottom-right
    glm::vec4 color;     // straight (not premultiplied) RGBA, alpha already includes alpha groups
};

enum class UiTexture : uint8_t {
    White,      // plain colour; uv ignored
    FontAtlas,  // the font atlas of UiDrawList::font (alpha-only bitmap)
    Sprite,     // a sprite image named by UiDrawCommand::sprite (content path)
    External,   // a render texture (3D preview) named by UiDrawCommand::externalId
};

struct UiDrawCommand {
    UiTexture texture = UiTexture::White;
    std::string sprite;       // for Sprite
    uint32_t externalId = 0;  // for External
    uint32_t firstIndex = 0;  // into UiDrawList::indices
    uint32_t indexCount = 0;
    // Scissor rectangle in pixels (min, max); max.x < min.x means none.
    glm::vec2 clipMin{0.0f}, clipMax{-1.0f};
};

// A CPU-side alpha bitmap of baked glyphs; `version` changes whenever the pixels change, so the
// renderer re-uploads only then.
struct FontAtlasImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width * height
    uint64_t version = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;  // in drawing order, back to front
    const FontAtlasImage* font = nullptr;
    glm::vec2 screenSize{0.0f};

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine::ui
