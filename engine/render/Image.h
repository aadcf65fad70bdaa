#pragma once
// An RGBA8 image, top row first, as read back from the renderer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left; outside the image it reads as transparent black.
    std::array<uint8_t, 4> Pixel(int x, int y) const;
};

// Writes the image as a PNG file; logs an error and returns false on failure.
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine::render
