#pragma once
// Glyph bitmaps of every font and pixel size in use, packed into one alpha image on shelves.
// A missing glyph is rasterised on first request; when the image is full it grows (doubling,
// up to 4096 x 4096) without moving the glyphs already placed. Every change bumps the image's
// version so the renderer re-uploads it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Font;

struct AtlasGlyph {
    int x = 0, y = 0;          // top-left in the atlas, pixels
    int width = 0, height = 0;  // 0 for blank glyphs such as spaces
    int offsetX = 0, offsetY = 0;  // bitmap's top-left relative to the pen on the baseline, y down
};

class FontAtlas {
public:
    explicit FontAtlas(int initialSize = 512, int maxSize = 4096);

    // The glyph at a pixel size, rasterised if new; nullptr when the atlas is full (logged once).
    const AtlasGlyph* Ensure(const Font& font, int glyph, int pixelSize);
    const AtlasGlyph* Find(const Font& font, int glyph, int pixelSize) const;
    const FontAtlasImage& Image() const { return image_; }
    size_t GlyphCount() const { return glyphs_.size(); }
    void Clear();

private:
    struct Shelf {
        int y = 0, height = 0, cursor = 0;
    };
    static uint64_t Key(const Font& font, int glyph, int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    bool Grow();

    FontAtlasImage image_;
    int initialSize_;
    int maxSize_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    bool reportedFull_ = false;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine::ui
