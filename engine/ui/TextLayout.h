#pragma once
// Lays out UTF-8 text in a box with a font: line breaks at '\n', optional word wrap at the box
// width (words longer than a line break between characters), kerning, horizontal and vertical
// alignment. Units are the box's (canvas units); y up. Invalid UTF-8 bytes read as U+FFFD.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
    float fontSize = 32.0f;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

struct LaidGlyph {
    int glyph = 0;
    uint32_t codepoint = 0;
    glm::vec2 pen{0.0f};  // pen position on the baseline, box units
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // visible characters only (no spaces, tabs or line breaks)
    glm::vec2 size{0.0f};           // width of the widest line, height of all lines
    int lineCount = 0;
    float fontSize = 0.0f;
};

std::u32string DecodeUtf8(std::string_view text);

// With a null font the result is empty (size 0).
TextLayoutResult LayoutText(const Font* font, std::string_view text, const TextLayoutSettings& settings,
                            const UiRect& box);
// Size the text needs: unwrapped when maxWidth is not positive.
glm::vec2 MeasureText(const Font* font, std::string_view text, float fontSize, float maxWidth = 0.0f,
                      float lineSpacing = 1.0f);

}  // namespace engine::ui
