/*
 * Draws a screen-space UI list over the frame and holds the textures that the world canvas pass
 * borrows. Init must succeed first: it builds the program, the white texture and the vertex
 * layout. Draw then checks the list, refreshes the font atlas, uploads all vertices and indices in
 * one go and issues one draw for each usable command. Sprites are loaded when a command first
 * names them and stay cached by name, failures included. Missing textures fall back to white, so
 * the shape still appears in its vertex colour.
 */
#include "engine/render/internal/UiPass.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/UiParticleSystem.h"
#include "engine/render/internal/Shaders.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render::detail {
namespace {

// Leaves the new texture bound on the active unit, so a caller that is drawing must bind its own
// texture afterwards.
GLuint MakeTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    // Font rows are one byte a pixel and need not be a multiple of four. With GL's default
    // alignment of 4, a 30 pixel wide atlas would be read as 32 bytes a row and come out skewed.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    gl::TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A white disc whose alpha falls off smoothly towards the rim (UI particles).
GLuint MakeSoftDot() {
    constexpr int kSize = 32;
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the
            // disc is symmetric. Corners have d of about 1.37 and clamp to alpha 0.
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float alpha = std::clamp((1.0f - d) / 0.4f, 0.0f, 1.0f);  // solid inside 0.6, 0 at the rim
            uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
            // Transparent texels are white too, so linear filtering at the rim does not mix in a
            // dark colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return MakeTexture(kSize, kSize, GL_RGBA, pixels.data());
}

}  // namespace

// Handles still at 0 were never created, as after a failed Init; a 0 in sprites_ marks a sprite
// that could not be loaded.
UiPass::~UiPass() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
    if (white_) gl::DeleteTextures(1, &white_);
    if (font_) gl::DeleteTextures(1, &font_);
    for (auto& [name, texture] : sprites_)
        if (texture) gl::DeleteTextures(1, &texture);
}

bool UiPass::Init(bool gles, std::string contentRoot) {
    contentRoot_ = std::move(contentRoot);
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, gles)) return false;
    screenSizeUniform_ = program_.Uniform("u_screenSize");
    alphaOnlyUniform_ = program_.Uniform("u_alphaOnly");
    textureUniform_ = program_.Uniform("u_texture");
    flipVUniform_ = program_.Uniform("u_flipV");
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, GL_RGBA, white);

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::GenBuffers(1, &indexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records the index buffer binding, so Draw gets it back by binding vao_
    // alone. It does not record the GL_ARRAY_BUFFER binding, which is why Draw binds vertexBuffer_
    // again before filling it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using V = ui::UiVertex;
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, color)));
    gl::BindVertexArray(0);
    return true;
}

void UiPass::UploadFont(const ui::UiDrawList& list) {
    const ui::FontAtlasImage* font = list.font;
    if (!font || font->width <= 0 || font->height <= 0) return;
    // Pointer and version are both compared, since two different atlases may carry the same
    // version number.
    if (font_ && font == fontSource_ && font->version == fontVersion_) return;
    // The upload reads width * height bytes, so a shorter buffer is refused before the old atlas
    // is deleted. Widening to size_t first keeps the product from overflowing int.
    if (font->alpha.size() < static_cast<size_t>(font->width) * static_cast<size_t>(font->height)) {
        Log::Error("Renderer: the UI font atlas has fewer pixels than its size says; text is skipped");
        return;
    }
    if (font_) gl::DeleteTextures(1, &font_);
    font_ = MakeTexture(font->width, font->height, GL_RED, font->alpha.data());
    fontSource_ = font;
    fontVersion_ = font->version;
}

GLuint UiPass::SpriteTexture(const std::string& sprite) {
    auto it = sprites_.find(sprite);
    if (it != sprites_.end()) return it->second;
    // The soft dot is generated, and is matched before any path is built, so no file is looked up
    // for it.
    if (sprite == kSoftDotSprite) return sprites_.emplace(sprite, MakeSoftDot()).first->second;
    std::filesystem::path path = std::filesystem::path(contentRoot_) / sprite;
    if (!path.has_extension()) path += ".png";
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    GLuint texture = 0;
    if (pixels) {
        texture = MakeTexture(w, h, GL_RGBA, pixels);
        stbi_image_free(pixels);
    } else {
        Log::Error("Renderer: sprite '" + sprite + "' cannot be loaded from " + path.string() +
                   "; it is drawn as plain colour");
    }
    // A failure is stored as 0, which keeps a missing sprite from being read and logged again
    // every frame.
    sprites_.emplace(sprite, texture);
    return texture;
}

void UiPass::ReportMissingExternal(uint32_t id) {
    // insert reports true only the first time an id is seen. Id 0, a command that names no render
    // texture, also arrives here.
    if (reportedExternal_.insert(id).second)
        Log::Warning("Renderer: render texture " + std::to_string(id) + " is not available; drawn as plain colour");
}

int UiPass::Draw(const ui::UiDrawList& list, int targetWidth, int targetHeight, ExternalTextureSource& external) {
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return 0;
    const auto vertexCount = static_cast<uint32_t>(list.vertices.size());
    // One index past the vertices would make the GPU read outside the buffer, so the whole list is
    // dropped. With 4 vertices, index 3 is the last valid one. These early returns come before any
    // GL state is changed.
    if (std::any_of(list.indices.begin(), list.indices.end(), [vertexCount](uint32_t i) { return i >= vertexCount; })) {
        Log::Error("Renderer: the UI draw list has indices past its " + std::to_string(vertexCount) +
                   " vertices; the UI is not drawn this frame");
        return 0;
    }
    UploadFont(list);
    glm::vec2 screen = list.screenSize;
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes; the
    // fallback makes both scales 1.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f))
        screen = {static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    // Pixels per UI unit, used only for scissor boxes: a 1920 pixel target with a 960 unit screen
    // gives 2.
    float sx = static_cast<float>(targetWidth) / screen.x;
    float sy = static_cast<float>(targetHeight) / screen.y;

    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up in the target: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_.Id());
    gl::Uniform2f(screenSizeUniform_, screen.x, screen.y);
    gl::Uniform1i(textureUniform_, 0);
    // Must agree with flipped = false below, because the loop sets the uniform only when the value
    // changes.
    gl::Uniform1i(flipVUniform_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                   list.vertices.data(), GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                   list.indices.data(), GL_STREAM_DRAW);

    int draws = 0;
    bool scissorOn = false;
    bool flipped = false;
    const auto indexTotal = static_cast<uint32_t>(list.indices.size());
    for (const ui::UiDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.firstIndex >= indexTotal) continue;
        // Cuts a command that runs off the end: first 90, count 20 of 96 indices draws 6. The
        // check above guarantees that the subtraction cannot wrap.
        uint32_t count = std::min(cmd.indexCount, indexTotal - cmd.firstIndex);
        GLuint texture = white_;
        bool alphaOnly = false;
        switch (cmd.texture) {
            case ui::UiTexture::White: break;
            case ui::UiTexture::FontAtlas:
                if (!font_) continue;  // no atlas: nothing sensible to draw
                texture = font_;
                alphaOnly = true;
                break;
            case ui::UiTexture::Sprite:
                if (GLuint s = SpriteTexture(cmd.sprite)) texture = s;
                break;
            case ui::UiTexture::External:
                if (GLuint t = cmd.externalId ? external.ExternalTexture(cmd.externalId) : 0) {
                    texture = t;
                } else {
                    ReportMissingExternal(cmd.externalId);
                }
                break;
        }
        // Render textures have their first row at the bottom, while sprites and the atlas are
        // uploaded in the row order of their pixel data. The white fallback needs no flip.
        bool flip = texture != white_ && cmd.texture == ui::UiTexture::External;
        if (flip != flipped) {
            gl::Uniform1i(flipVUniform_, flip ? 1 : 0);
            flipped = flip;
        }
        // A rectangle with max below min means no clipping at all. Equal min and max is still a
        // clip, an empty one when it lies on a whole pixel.
        bool clip = cmd.clipMax.x >= cmd.clipMin.x && cmd.clipMax.y >= cmd.clipMin.y;
        if (clip) {
            // Scissor boxes are bottom-up in framebuffer pixels.
            int x0 = static_cast<int>(std::floor(cmd.clipMin.x * sx));
            int x1 = static_cast<int>(std::ceil(cmd.clipMax.x * sx));
            int y0 = static_cast<int>(std::floor(cmd.clipMin.y * sy));
            int y1 = static_cast<int>(std::ceil(cmd.clipMax.y * sy));
            if (!scissorOn) gl::Enable(GL_SCISSOR_TEST);
            scissorOn = true;
            // Rounding outwards keeps partly covered edge pixels. The y axis is turned over here:
            // in a 600 pixel high target, a clip from 100 to 200 at scale 1 starts at 600 - 200 =
            // 400 and is 100 high.
            gl::Scissor(x0, targetHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else if (scissorOn) {
            gl::Disable(GL_SCISSOR_TEST);
            scissorOn = false;
        }
        // Bound for every command, because SpriteTexture may just have created a texture and left
        // that one bound.
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::Uniform1i(alphaOnlyUniform_, alphaOnly ? 1 : 0);
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++draws;
    }
    // Scissor and depth mask also limit glClear, so leaving either set would spoil later clears.
    // Depth testing stays off and blending stays on when Draw returns.
    if (scissorOn) gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    return draws;
}

}  // namespace engine::render::detail
