// screenshot_check FILE MIN_BYTES R G B
// Exit 0 when FILE is a PNG of at least MIN_BYTES whose centre pixel differs from the colour
// (R, G, B) (the camera's clear colour) by more than a small tolerance; otherwise prints why and
// exits 1.

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: screenshot_check FILE MIN_BYTES R G B\n");
        return 2;
    }
    const char* path = argv[1];
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot read: %s\n", path, ec.message().c_str());
        return 1;
    }
    if (bytes < std::strtoull(argv[2], nullptr, 10)) {
        std::fprintf(stderr, "%s: only %llu bytes, expected at least %s\n", path,
                     static_cast<unsigned long long>(bytes), argv[2]);
        return 1;
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path, &w, &h, &channels, 3), stbi_image_free);
    if (!pixels || w <= 0 || h <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", path);
        return 1;
    }
    const stbi_uc* centre = pixels.get() + (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 3;
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference += std::abs(centre[c] - std::atoi(argv[3 + c]));
    std::printf("%s: %dx%d, %llu bytes, centre pixel (%d, %d, %d)\n", path, w, h,
                static_cast<unsigned long long>(bytes), centre[0], centre[1], centre[2]);
    if (difference <= 6) {
        std::fprintf(stderr, "%s: the centre pixel is the clear colour: nothing was drawn there\n", path);
        return 1;
    }
    return 0;
}
