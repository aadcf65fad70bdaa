#pragma once
// A render texture: a colour + depth image that a camera draws into (3D previews) and that the
// UI shows through a RawImage with the texture's id (UiTexture::External). This object is the
// game's side of it: size and id, usable headless. The renderer owns the GL texture and depth
// buffer, creates them on first use and frees them once the last shared_ptr to this object is
// gone.

#include <cstdint>
#include <memory>
#include <string>

namespace engine::render {

class RenderTexture {
public:
    static constexpr int kDefaultSize = 512;
    static constexpr int kMaxSize = 4096;

    // A new texture with a fresh id. Sizes outside 1..kMaxSize are logged and clamped.
    static std::shared_ptr<RenderTexture> Create(int width = kDefaultSize, int height = kDefaultSize,
                                                 std::string name = "RenderTexture");
    // The live texture with this id, or nullptr (id 0 never names one).
    static std::shared_ptr<RenderTexture> Find(uint32_t id);

    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    uint32_t Id() const { return id_; }  // never 0; never reused in a run
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }

private:
    RenderTexture(uint32_t id, int width, int height, std::string name);

    uint32_t id_;
    int width_;
    int height_;
    std::string name_;
};

}  // namespace engine::render
