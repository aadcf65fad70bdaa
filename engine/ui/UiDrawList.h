#pragma once
// What the UI toolkit hands the renderer each frame: triangles of overlay canvases in screen
// pixels (origin at the top-left corner, y down) with texture coordinates and colours, grouped
// into draw commands by texture, and the triangles of world canvases (UiWorldDrawList). Images,
// fills (horizontal, vertical, radial), text glyphs and alpha groups are already resolved into
// these vertices, so the renderer only uploads and draws.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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

// A vertex of a world canvas. Its world position is `anchor + offset` for canvases that keep
// their own rotation; a billboard's offset is in camera axes (x right, y up, z forward), so the
// renderer turns it to face the camera. Plain colour, glyphs and textured quads share one
// vertex format, so the quads of many canvases draw together.
struct UiWorldVertex {
    glm::vec3 anchor;
    glm::vec3 offset;
    glm::vec2 uv;
    glm::vec4 color;
    float kind;       // UiWorldVertexKind
    float billboard;  // 1 = offset in camera axes, 0 = offset in world axes
};

enum class UiWorldVertexKind : uint8_t { Plain = 0, Glyph = 1, Textured = 2, RenderTexture = 3 };

// A run of one canvas's triangles that needs at most one texture besides the font atlas
// (plain colour and glyphs need none of their own).
struct UiWorldCommand {
    UiTexture texture = UiTexture::White;  // White: no texture of its own (plain and glyphs)
    std::string sprite;                    // for Sprite
    uint32_t externalId = 0;               // for External
    uint32_t firstIndex = 0;               // into UiWorldDrawList::indices
    uint32_t indexCount = 0;
    bool SharesTexture(const UiWorldCommand& other) const {
        return texture == other.texture && (texture != UiTexture::Sprite || sprite == other.sprite) &&
               (texture != UiTexture::External || externalId == other.externalId);
    }
};

// One world canvas of the frame: its commands in drawing order and what the renderer sorts by.
struct UiWorldCanvasDraw {
    glm::vec3 position{0.0f};  // world position of the canvas, for back-to-front sorting
    int sortOrder = 0;         // lower first, before distance
    int layer = 0;             // the canvas object's layer (camera culling masks)
    bool depthTest = true;     // false: drawn on top of the world
    uint32_t firstCommand = 0;
    uint32_t commandCount = 0;
};

struct UiWorldDrawList {
    std::vector<UiWorldVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiWorldCommand> commands;
    std::vector<UiWorldCanvasDraw> canvases;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        canvases.clear();
    }
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;  // in drawing order, back to front
    const FontAtlasImage* font = nullptr;
    glm::vec2 screenSize{0.0f};
    // Canvases placed in the world, drawn with the main camera after the opaque world.
    UiWorldDrawList world;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        world.Clear();
    }
};

}  // namespace engine::ui
