/*
 * Reads single pixels from an RGBA8 image with bounds checks and writes whole images out as PNG
 * through stb_image_write.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine::render {

std::array<uint8_t, 4> Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool SavePng(const Image& image, const std::string& path) {
    // The encoder reads width * height * 4 bytes unchecked, so a shorter buffer must be stopped
    // here.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Error("SavePng: no image to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("SavePng: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine::render
