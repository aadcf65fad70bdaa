#pragma once
// A TrueType font loaded from a file: metrics, kerning and glyph rasterising. The default font
// is DejaVu Sans, searched at run time (override with Fonts::SetDefaultPath or the BARKEEP_FONT
// environment variable). When no font can be loaded the error is logged once and text draws no
// glyphs and measures 0.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace engine::ui {

class FontAtlas;

class Font {
public:
    // Loads a font file; logs an error and returns nullptr when it cannot.
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const;
    // Unique per loaded font; keys the glyphs in the atlas.
    uint32_t Id() const;

    // Scale from font units to pixels (or canvas units) for a font size (the em height).
    float ScaleForSize(float size) const;
    // Vertical metrics in font units: ascent above the baseline (positive), descent below it
    // (negative), gap between lines.
    struct VMetrics {
        float ascent = 0, descent = 0, lineGap = 0;
    };
    VMetrics Metrics() const;
    // 0 (the missing-glyph box) for code points the font lacks.
    int GlyphIndex(uint32_t codepoint) const;
    float Advance(int glyph) const;            // font units
    float Kerning(int left, int right) const;  // font units
    // Bitmap box at a scale, in pixels relative to the pen on the baseline, y down: x0, y0, x1, y1.
    glm::ivec4 BitmapBox(int glyph, float scale) const;
    void Rasterize(int glyph, float scale, uint8_t* out, int width, int height, int stride) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

namespace Fonts {
// The default font, loaded on first use; nullptr (logged once) when it cannot be found.
std::shared_ptr<Font> Default();
// Overrides the default font file; an empty path goes back to the search.
void SetDefaultPath(std::string path);
// The file Default() loads: the override, else $BARKEEP_FONT, else DejaVu Sans from the system.
std::string DefaultPath();
// The shared glyph atlas every text draws from.
FontAtlas& Atlas();
// Drops the loaded default font and empties the atlas (tests, font changes).
void Reset();
}  // namespace Fonts

}  // namespace engine::ui
