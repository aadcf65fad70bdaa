/*
 * Turns material texture names into GL textures and owns them until the cache is destroyed. Get
 * looks the name up in textures_ and calls Load on a miss. Load tries the built-in images first,
 * then a file under contentRoot_, and hands the pixels to Upload. A failed load is stored as 0
 * like a result, so it is neither retried nor logged again, even after the content root changes.
 * Get and the destructor make GL calls, so they need the context current.
 */
#include "engine/render/internal/TextureCache.h"

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/MaterialTextures.h"

namespace engine::render::detail {
namespace {

GLuint Upload(int width, int height, const void* rgba) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mipmaps; without the full chain the texture would be
    // incomplete and could not be sampled properly.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [name, texture] : textures_)
        if (texture) gl::DeleteTextures(1, &texture);
}

GLuint TextureCache::Get(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(name, Load(name)).first;
    return it->second;
}

GLuint TextureCache::Load(const std::string& name) const {
    if (Image builtIn = BuiltInTexture(name); !builtIn.Empty()) return Upload(builtIn.width, builtIn.height, builtIn.rgba.data());
    std::filesystem::path path = std::filesystem::path(contentRoot_) / name;
    // "brick" becomes "brick.png", while "brick.v2" already counts as having an extension and is
    // left alone.
    if (!path.has_extension()) path += ".png";
    const std::string file = path.string();
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    int w = 0, h = 0, channels = 0;
    // Size and header are checked before any pixels are decoded, so an oversized image costs no
    // decode memory. A side of 2048 passes, 2049 is refused.
    if (error || bytes > kMaxFileBytes || !stbi_info(file.c_str(), &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide) {
        Log::Error("Renderer: texture '" + name + "' cannot be loaded from " + file + " (missing, not a PNG, or over " +
                   std::to_string(kMaxSide) + " pixels a side or " + std::to_string(kMaxFileBytes >> 20) +
                   " MiB); drawn as plain colour");
        return 0;
    }
    // The final 4 makes stb expand any channel count to RGBA, the layout Upload passes to GL.
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4));
    if (!pixels) {
        Log::Error("Renderer: texture '" + name + "' in " + file + " does not decode: " + stbi_failure_reason() +
                   "; drawn as plain colour");
        return 0;
    }
    return Upload(w, h, pixels.get());
}

}  // namespace engine::render::detail
