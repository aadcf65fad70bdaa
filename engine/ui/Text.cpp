/*
 * Caches one layout of the text and draws it as quads from the shared glyph atlas. Changes to text
 * or settings invalidate the cache and mark layout dirty, and CurrentLayout rebuilds on the next
 * read. Prepare and Populate both take glyphs and pixel size from that layout, so they ask the
 * atlas for the same entries when given the same pixels per unit.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine::ui {
namespace {
// Glyphs larger than this on screen are scaled up from this size rather than baked bigger.
constexpr int kMaxBakedPixelSize = 256;
}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

void Text::SetFontSize(float size) {
    if (!(size > 0.0f)) {
        Log::Error("Text::SetFontSize: the font size must be positive, got " + std::to_string(size), this);
        return;
    }
    settings_.fontSize = size;
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    settings_.horizontal = h;
    settings_.vertical = v;
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

void Text::SetWrap(bool wrap) {
    settings_.wrap = wrap;
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

void Text::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

void Text::SetBestFit(bool on, float minSize) {
    bestFit_ = on;
    // A floor of 1 keeps the shrink loop in CurrentLayout at positive sizes.
    bestFitMin_ = std::max(1.0f, minSize);
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    layoutValid_ = false;
    Layout::MarkDirty(*this);
}

const Font* Text::GetFont() const { return font_ ? font_.get() : Fonts::Default().get(); }

const TextLayoutResult& Text::CurrentLayout() const {
    const RectTransform* rt = Rect();
    UiRect box = rt ? rt->Rect() : UiRect{};
    const Font* font = GetFont();
    // The box and font are compared here because they can change without a setter clearing
    // layoutValid_, as when the rectangle is resized.
    if (layoutValid_ && box == layoutBox_ && font == layoutFont_) return layout_;
    layout_ = LayoutText(font, text_, settings_, box);
    if (bestFit_ && font) {
        constexpr float kSlack = 0.01f;
        TextLayoutSettings s = settings_;
        // Shrinks one unit at a time and lays the text out again, since wrapping can differ at
        // each size. From 12.5 with a minimum of 10 it tries 11.5, 10.5 and 10, then stops even if
        // the text still overflows.
        while ((layout_.size.x > box.width + kSlack || layout_.size.y > box.height + kSlack) &&
               s.fontSize > bestFitMin_) {
            s.fontSize = std::max(bestFitMin_, s.fontSize - 1.0f);
            layout_ = LayoutText(font, text_, s, box);
        }
    }
    layoutBox_ = box;
    layoutFont_ = font;
    layoutValid_ = true;
    return layout_;
}

// Measures at the set font size, not the best-fit one. The width stays unwrapped even when the
// height is taken wrapped: text 500 wide in a 200 wide rectangle reports 500 and the height of its
// lines at 200.
glm::vec2 Text::PreferredSize() const {
    const Font* font = GetFont();
    glm::vec2 unwrapped = MeasureText(font, text_, settings_.fontSize, 0.0f, settings_.lineSpacing);
    if (!settings_.wrap) return unwrapped;
    const RectTransform* rt = Rect();
    float width = rt ? rt->Rect().width : 0.0f;
    if (width <= 0.0f || unwrapped.x <= width) return unwrapped;
    return {unwrapped.x, MeasureText(font, text_, settings_.fontSize, width, settings_.lineSpacing).y};
}

int Text::PixelSizeFor(float pixelsPerUnit) const {
    // Takes the size from the layout so that best-fit shrinking counts: 20 units at 1.5 pixels per
    // unit bake at 30.
    float px = CurrentLayout().fontSize * pixelsPerUnit;
    return std::clamp(static_cast<int>(std::lround(px)), 1, kMaxBakedPixelSize);
}

void Text::Prepare(float pixelsPerUnit) {
    const Font* font = GetFont();
    if (!font) return;
    int px = PixelSizeFor(pixelsPerUnit);
    FontAtlas& atlas = Fonts::Atlas();
    for (const LaidGlyph& g : CurrentLayout().glyphs) atlas.Ensure(*font, g.glyph, px);
}

void Text::Populate(UiDrawBuilder& b) const {
    const Font* font = GetFont();
    if (!font) return;
    const TextLayoutResult& layout = CurrentLayout();
    if (layout.glyphs.empty()) return;
    int px = PixelSizeFor(b.PixelsPerUnit());
    // Makes up for rounding and for the baking cap: 512 units at one pixel per unit bake at 256,
    // so k = 2 restores the full size.
    float k = layout.fontSize / static_cast<float>(px);  // box units per atlas pixel
    FontAtlas& atlas = Fonts::Atlas();
    b.SetTexture(UiTexture::FontAtlas);
    glm::vec4 color = DrawColor();
    for (const LaidGlyph& g : layout.glyphs) {
        const AtlasGlyph* a = atlas.Ensure(*font, g.glyph, px);
        if (!a || a->width == 0 || a->height == 0) continue;
        // Atlas sizes are read per glyph: an Ensure above may have grown the image.
        float iw = 1.0f / static_cast<float>(atlas.Image().width);
        float ih = 1.0f / static_cast<float>(atlas.Image().height);
        float x0 = g.pen.x + static_cast<float>(a->offsetX) * k;
        float x1 = x0 + static_cast<float>(a->width) * k;
        // offsetY counts downward from the baseline, so a negative value puts the top edge above
        // the pen.
        float y1 = g.pen.y - static_cast<float>(a->offsetY) * k;
        float y0 = y1 - static_cast<float>(a->height) * k;
        float u0 = static_cast<float>(a->x) * iw, u1 = static_cast<float>(a->x + a->width) * iw;
        float v0 = static_cast<float>(a->y) * ih, v1 = static_cast<float>(a->y + a->height) * ih;
        // v0, the glyph's first atlas row, goes to the top corners, since box y runs up.
        b.AddQuad({glm::vec2{x0, y0}, glm::vec2{x0, y1}, glm::vec2{x1, y1}, glm::vec2{x1, y0}},
                  {glm::vec2{u0, v1}, glm::vec2{u0, v0}, glm::vec2{u1, v0}, glm::vec2{u1, v1}}, color);
    }
}

}  // namespace engine::ui
