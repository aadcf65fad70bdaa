/*
 * Creates the game-side handles of render textures and finds them again by id. Create registers
 * each texture under a fresh id through a weak pointer, so the registry never keeps one alive. The
 * destructor takes the entry out again, and Find turns an id back into a shared pointer for as
 * long as one exists.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// Live textures by id (main thread only); entries go when their texture does.
std::unordered_map<uint32_t, std::weak_ptr<RenderTexture>>& Live() {
    static std::unordered_map<uint32_t, std::weak_ptr<RenderTexture>> live;
    return live;
}

// Starts at 1, so id 0 stays free to mean no texture.
uint32_t g_nextId = 1;

int CheckedSize(int size, const char* axis, const std::string& name) {
    if (size >= 1 && size <= RenderTexture::kMaxSize) return size;
    int clamped = std::clamp(size, 1, RenderTexture::kMaxSize);
    Log::Error("RenderTexture '" + name + "': " + axis + " " + std::to_string(size) + " is outside 1.." +
               std::to_string(RenderTexture::kMaxSize) + "; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace

RenderTexture::RenderTexture(uint32_t id, int width, int height, std::string name)
    : id_(id), width_(width), height_(height), name_(std::move(name)) {}

RenderTexture::~RenderTexture() { Live().erase(id_); }

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    // Both checks put the name in their log message, so they must run before it is moved.
    width = CheckedSize(width, "width", name);
    height = CheckedSize(height, "height", name);
    std::shared_ptr<RenderTexture> texture(new RenderTexture(g_nextId++, width, height, std::move(name)));
    Live().emplace(texture->id_, texture);
    return texture;
}

std::shared_ptr<RenderTexture> RenderTexture::Find(uint32_t id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second.lock();
}

}  // namespace engine::render
