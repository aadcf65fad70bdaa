/*
 * Decodes UTF-8 to code points, breaks them into lines and places one glyph per visible character.
 * Lines are measured before any glyph is placed, because alignment needs each line's width and the
 * total height. MeasureText runs the same path and keeps only the size, so measuring and drawing
 * follow the same breaking rules.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: C3 A9 gives 3, then 3 * 64 + 0x29 =
        // 0xE9.
        char32_t cp = extra == 0 ? b : (b & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3f);
        }
        // Rejects broken sequences, surrogates and values past the Unicode range. Only one byte is
        // skipped, so E2 41 42 reads as U+FFFD, A, B.
        if (!ok || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

struct Line {
    size_t begin = 0, end = 0;  // code point range, trailing spaces of wrapped lines excluded
    float width = 0.0f;
};

class Measurer {
public:
    Measurer(const Font& font, float scale) : font_(font), scale_(scale) {}

    // Advance of `c` after `prev` (kerning included), in box units.
    float Step(char32_t prev, char32_t c) const {
        int g = Glyph(c);
        float w = font_.Advance(g) * scale_;
        if (prev) w += font_.Kerning(Glyph(prev), g) * scale_;
        return w;
    }
    int Glyph(char32_t c) const { return c == U'\t' ? font_.GlyphIndex(U' ') : font_.GlyphIndex(c); }

private:
    const Font& font_;
    float scale_;
};

float WidthOf(const Measurer& m, const std::u32string& s, size_t begin, size_t end) {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) w += m.Step(i > begin ? s[i - 1] : 0, s[i]);
    return w;
}

std::vector<Line> BreakLines(const Measurer& m, const std::u32string& s, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // The inclusive bound gives an empty text, or one ending in a line break, a last empty line.
    while (start <= s.size()) {
        size_t nl = s.find(U'\n', start);
        size_t stop = nl == std::u32string::npos ? s.size() : nl;
        if (maxWidth <= 0.0f) {
            lines.push_back({start, stop, WidthOf(m, s, start, stop)});
        } else {
            // Greedy wrap inside [start, stop).
            size_t lineBegin = start;
            while (true) {
                float width = 0.0f;
                size_t i = lineBegin, lastBreak = std::u32string::npos;
                while (i < stop) {
                    float step = m.Step(i > lineBegin ? s[i - 1] : 0, s[i]);
                    // The first character of a line is accepted at any width, so each line makes
                    // progress, and blanks may run past the edge.
                    if (width + step > maxWidth && i > lineBegin && !IsBlank(s[i])) break;
                    if (IsBlank(s[i])) lastBreak = i;
                    width += step;
                    ++i;
                }
                if (i >= stop) {
                    lines.push_back({lineBegin, stop, WidthOf(m, s, lineBegin, stop)});
                    break;
                }
                // Breaks at the last blank, or inside the word if there is none. With steps of 10
                // and a width of 50, "aaa bbb" overflows at the second b and goes back to the
                // blank, giving "aaa" and "bbb"; "aaaaaaa" splits into 5 and 2 characters.
                size_t end = lastBreak != std::u32string::npos && lastBreak > lineBegin ? lastBreak : i;
                size_t trimmed = end;
                while (trimmed > lineBegin && IsBlank(s[trimmed - 1])) --trimmed;
                lines.push_back({lineBegin, trimmed, WidthOf(m, s, lineBegin, trimmed)});
                // Blanks at the break belong to neither line.
                lineBegin = end;
                while (lineBegin < stop && IsBlank(s[lineBegin])) ++lineBegin;
                if (lineBegin >= stop) break;
            }
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

TextLayoutResult LayoutText(const Font* font, std::string_view text, const TextLayoutSettings& settings,
                            const UiRect& box) {
    TextLayoutResult result;
    result.fontSize = settings.fontSize;
    if (!font || settings.fontSize <= 0.0f) return result;
    std::u32string s = DecodeUtf8(text);
    float scale = font->ScaleForSize(settings.fontSize);
    Measurer m(*font, scale);
    Font::VMetrics vm = font->Metrics();
    float ascent = vm.ascent * scale;
    // Descent is negative below the baseline, so subtracting it adds height: 800, -200 and 100 at
    // scale 0.04 give 44.
    float lineHeight = (vm.ascent - vm.descent + vm.lineGap) * scale * settings.lineSpacing;

    std::vector<Line> lines = BreakLines(m, s, settings.wrap ? box.width : 0.0f);
    result.lineCount = static_cast<int>(lines.size());
    // BreakLines returns one line for empty text, so the height is set to 0 here while lineCount
    // stays 1.
    float height = s.empty() ? 0.0f : lineHeight * static_cast<float>(lines.size());
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    result.size = {widest, height};

    float top = box.y + box.height;
    // Centres the block: 60 units of lines in a 100 unit box put the top 80 above box.y, leaving
    // 20 on both sides.
    if (settings.vertical == VerticalAlign::Middle) top = box.y + box.height * 0.5f + height * 0.5f;
    if (settings.vertical == VerticalAlign::Bottom) top = box.y + height;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = box.x;
        if (settings.horizontal == HorizontalAlign::Center) x = box.x + (box.width - l.width) * 0.5f;
        if (settings.horizontal == HorizontalAlign::Right) x = box.x + box.width - l.width;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        float pen = x;
        for (size_t i = l.begin; i < l.end; ++i) {
            char32_t prev = i > l.begin ? s[i - 1] : 0;
            // Kerning and advance add up as in Measurer::Step, so the pen ends at the line's
            // measured width.
            if (prev) pen += font->Kerning(m.Glyph(prev), m.Glyph(s[i])) * scale;
            if (!IsBlank(s[i])) result.glyphs.push_back({m.Glyph(s[i]), s[i], {pen, baseline}});
            pen += font->Advance(m.Glyph(s[i])) * scale;
        }
    }
    return result;
}

glm::vec2 MeasureText(const Font* font, std::string_view text, float fontSize, float maxWidth, float lineSpacing) {
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.wrap = maxWidth > 0.0f;
    settings.lineSpacing = lineSpacing;
    // Box height and alignment move glyphs but do not affect the size, so a box without height is
    // enough.
    return LayoutText(font, text, settings, UiRect{0, 0, std::max(0.0f, maxWidth), 0}).size;
}

}  // namespace engine::ui
