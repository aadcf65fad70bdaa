#pragma once
// GL textures of materials, made on first use from a material's texture name: a built-in image
// (MaterialTextures.h) or a PNG under the content folder. Textures repeat and are mipmapped.
// A name that cannot be loaded is logged once and gives 0 (drawn as plain colour).

#include <string>
#include <unordered_map>

#include "engine/render/internal/Gl.h"

namespace engine::render::detail {

class TextureCache {
public:
    // PNG files larger than this many bytes or pixels a side are refused.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxSide = 2048;

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }
    // The texture called `name`, loaded on first use; 0 when it cannot be.
    GLuint Get(const std::string& name);

private:
    GLuint Load(const std::string& name) const;

    std::string contentRoot_ = "content";
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine::render::detail
