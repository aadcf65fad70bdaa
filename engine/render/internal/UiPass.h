#pragma once
// Draws a UiDrawList on top of the frame: alpha blending, no depth, one draw per command with
// its texture and scissor rectangle.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/internal/GlResources.h"

namespace engine::ui {
struct UiDrawList;
}

namespace engine::render::detail {

// Resolves the ids of UiTexture::External commands to GL textures (0 when unknown). Render
// textures have their first row at the bottom, as GL draws them.
class ExternalTextureSource {
public:
    virtual GLuint ExternalTexture(uint32_t id) = 0;

protected:
    ~ExternalTextureSource() = default;
};

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(bool gles, std::string contentRoot);
    // Returns the number of draw calls made.
    int Draw(const ui::UiDrawList& list, int targetWidth, int targetHeight, ExternalTextureSource& external);

    // Shared with the world canvas pass: textures of sprites (0 = cannot be loaded) and of the
    // font atlas (0 = none yet; UploadFont refreshes it from the list).
    GLuint SpriteTexture(const std::string& sprite);
    void UploadFont(const ui::UiDrawList& list);
    GLuint FontTexture() const { return font_; }
    GLuint WhiteTexture() const { return white_; }
    // Warns once per id that a render texture is missing.
    void ReportMissingExternal(uint32_t id);

private:

    ShaderProgram program_;
    GLint screenSizeUniform_ = -1;
    GLint alphaOnlyUniform_ = -1;
    GLint textureUniform_ = -1;
    GLint flipVUniform_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLuint white_ = 0;
    GLuint font_ = 0;
    uint64_t fontVersion_ = 0;
    const void* fontSource_ = nullptr;
    std::string contentRoot_;
    std::unordered_map<std::string, GLuint> sprites_;  // 0 = could not be loaded; built-ins too
    std::unordered_set<uint32_t> reportedExternal_;
};

}  // namespace engine::render::detail
