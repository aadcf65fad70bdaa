/*
 * Loads TrueType files, answers glyph and metric queries through stb_truetype, and keeps the
 * shared default font and atlas. Metrics, advances and kerning come back in unscaled font units;
 * callers multiply them by ScaleForSize, whose result also serves as the scale for boxes and
 * bitmaps. The default font is loaded on first use, and the outcome is kept until the path is set
 * or the state is reset.
 */
#include "engine/ui/Font.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/FontAtlas.h"

namespace engine::ui {

struct Font::Impl {
    std::string path;
    // The font info points into these bytes, so they must stay in place and unchanged for as long
    // as the font is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    uint32_t id = 0;
};

namespace {
std::atomic<uint32_t> g_nextFontId{1};
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct DefaultFontState {
    std::string overridePath;
    std::shared_ptr<Font> font;
    bool failed = false;  // logged once; retried after Reset or a new path
};
DefaultFontState& State() {
    static DefaultFontState s;
    return s;
}
}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot open font file '" + path + "'");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file gets -1, so it fails the check below without its data pointer being read.
    // Index 0 picks the first font of a collection.
    int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("Font: '" + path + "' is not a TrueType font");
        return nullptr;
    }
    impl->id = g_nextFontId++;
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::Path() const { return impl_->path; }
uint32_t Font::Id() const { return impl_->id; }

// Maps the em square to the size: at size 32, a font with 2048 units per em gives 32 / 2048 =
// 0.015625.
float Font::ScaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, size); }

Font::VMetrics Font::Metrics() const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(gap)};
}

int Font::GlyphIndex(uint32_t codepoint) const {
    // Gives 0, the missing-glyph index, when the font lacks the codepoint.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right));
}

// In pixels around the glyph origin with y growing downward, so parts above the baseline have
// negative y.
glm::ivec4 Font::BitmapBox(int glyph, float scale) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    return {x0, y0, x1, y1};
}

void Font::Rasterize(int glyph, float scale, uint8_t* out, int width, int height, int stride) const {
    // Writes one coverage byte per pixel, with rows stride bytes apart. The scale should match the
    // one given to BitmapBox, or the glyph will not fit the box.
    stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, scale, scale, glyph);
}

std::string Fonts::DefaultPath() {
    if (!State().overridePath.empty()) return State().overridePath;
    // An empty variable counts as unset.
    if (const char* env = std::getenv("BARKEEP_FONT"); env && *env) return env;
    return kSystemFont;
}

std::shared_ptr<Font> Fonts::Default() {
    DefaultFontState& s = State();
    if (s.font || s.failed) return s.font;
    std::string path = DefaultPath();
    s.font = Font::LoadFile(path);
    if (!s.font) {
        s.failed = true;
        Log::Error("Fonts: no default font could be loaded from '" + path + "'; text will draw no glyphs");
    }
    return s.font;
}

void Fonts::SetDefaultPath(std::string path) {
    DefaultFontState& s = State();
    s.overridePath = std::move(path);
    // Drops only this reference; text that still holds the old font keeps it alive.
    s.font.reset();
    s.failed = false;
}

FontAtlas& Fonts::Atlas() {
    static FontAtlas atlas;
    return atlas;
}

void Fonts::Reset() {
    // The override path stays, so the next Default call tries it again.
    State().font.reset();
    State().failed = false;
    Atlas().Clear();
}

}  // namespace engine::ui
