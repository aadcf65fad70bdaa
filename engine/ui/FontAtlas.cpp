/*
 * Packs glyph bitmaps into one alpha image and remembers where each went. Ensure looks a glyph up
 * by key; on a miss the font measures it, Place finds room on a shelf and the font draws straight
 * into the image. Place calls Grow when no shelf has room, so an Ensure that misses can change the
 * image size: compute normalised texture coordinates only after a batch's glyphs are ensured.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace engine::ui {
namespace {
// Blank pixels right of and below each bitmap, so neighbours never touch.
constexpr int kPadding = 1;
}

FontAtlas::FontAtlas(int initialSize, int maxSize)
    : initialSize_(std::max(16, initialSize)), maxSize_(std::max(initialSize_, maxSize)) {
    Clear();
}

// Glyph pointers handed out earlier dangle after this. The version counts on rather than
// restarting, so the emptied image still reads as changed.
void FontAtlas::Clear() {
    image_.width = initialSize_;
    image_.height = initialSize_;
    image_.alpha.assign(static_cast<size_t>(initialSize_) * initialSize_, 0);
    ++image_.version;
    shelves_.clear();
    nextShelfY_ = 0;
    glyphs_.clear();
    reportedFull_ = false;
}

// Font id in bits 48-63, pixel size in 32-47, glyph index in 0-31: font 1, size 24, glyph 5 gives
// 0x0001001800000005.
uint64_t FontAtlas::Key(const Font& font, int glyph, int pixelSize) {
    return (uint64_t(font.Id() & 0xffff) << 48) | (uint64_t(pixelSize & 0xffff) << 32) | uint32_t(glyph);
}

const AtlasGlyph* FontAtlas::Find(const Font& font, int glyph, int pixelSize) const {
    auto it = glyphs_.find(Key(font, glyph, pixelSize));
    return it == glyphs_.end() ? nullptr : &it->second;
}

bool FontAtlas::Grow() {
    int w = image_.width, h = image_.height;
    if (w >= maxSize_ && h >= maxSize_) return false;
    int nw = w, nh = h;
    // Widens first, then heightens: 512x512, 1024x512, 1024x1024.
    if (w <= h && w < maxSize_) {
        nw = std::min(maxSize_, w * 2);
    } else {
        nh = std::min(maxSize_, h * 2);
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(nw) * nh, 0);
    // The row stride changes with the width, so rows are copied singly; each pixel keeps its x and
    // y.
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels[static_cast<size_t>(row) * nw], &image_.alpha[static_cast<size_t>(row) * w],
                    static_cast<size_t>(w));
    }
    image_.alpha = std::move(pixels);
    image_.width = nw;
    image_.height = nh;
    ++image_.version;
    return true;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
    int pw = w + kPadding, ph = h + kPadding;
    if (pw > maxSize_ || ph > maxSize_) return false;
    for (;;) {
        // First fit: a shelf keeps the height of the glyph that opened it, so lower glyphs may
        // share it but taller ones need another.
        for (Shelf& s : shelves_) {
            if (ph <= s.height && s.cursor + pw <= image_.width) {
                x = s.cursor;
                y = s.y;
                s.cursor += pw;
                return true;
            }
        }
        if (nextShelfY_ + ph <= image_.height && pw <= image_.width) {
            shelves_.push_back(Shelf{nextShelfY_, ph, pw});
            x = 0;
            y = nextShelfY_;
            nextShelfY_ += ph;
            return true;
        }
        if (!Grow()) return false;
    }
}

const AtlasGlyph* FontAtlas::Ensure(const Font& font, int glyph, int pixelSize) {
    uint64_t key = Key(font, glyph, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (pixelSize <= 0) return nullptr;

    float scale = font.ScaleForSize(static_cast<float>(pixelSize));
    glm::ivec4 box = font.BitmapBox(glyph, scale);
    AtlasGlyph g;
    g.width = std::max(0, box.z - box.x);
    g.height = std::max(0, box.w - box.y);
    g.offsetX = box.x;
    g.offsetY = box.y;
    if (g.width > 0 && g.height > 0) {
        if (!Place(g.width, g.height, g.x, g.y)) {
            if (!reportedFull_) {
                Log::Error("FontAtlas: the glyph atlas is full; further glyphs are not drawn");
                reportedFull_ = true;
            }
            return nullptr;
        }
        font.Rasterize(glyph, scale, &image_.alpha[static_cast<size_t>(g.y) * image_.width + g.x], g.width, g.height,
                       image_.width);
        ++image_.version;
    }
    // Blank glyphs are stored too, without touching the image. Map elements stay put on rehash, so
    // earlier pointers survive later inserts.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
