#pragma once
// A text label: UTF-8 text drawn with a TrueType font (the default font unless one is set), laid
// out in its rectangle with alignment, optional word wrap and optional best fit (the size shrinks
// from the font size down to the minimum until the text fits). Glyphs are baked into the shared
// font atlas at the size they cover on screen.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);  // must be positive
    HorizontalAlign GetHorizontalAlign() const { return settings_.horizontal; }
    VerticalAlign GetVerticalAlign() const { return settings_.vertical; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
    bool Wrap() const { return settings_.wrap; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on, float minSize = 10.0f);
    float BestFitMinSize() const { return bestFitMin_; }

    // Null goes back to the default font.
    void SetFont(std::shared_ptr<Font> font);
    const Font* GetFont() const;

    // Layout in the current rectangle (cached until the text, settings or rectangle change).
    const TextLayoutResult& CurrentLayout() const;
    // Characters that get a glyph quad.
    int VisibleGlyphCount() const { return static_cast<int>(CurrentLayout().glyphs.size()); }
    // Unwrapped width, and the height at that width (or at the current width when wrapping).
    glm::vec2 PreferredSize() const override;

    void Prepare(float pixelsPerUnit) override;
    void Populate(UiDrawBuilder& builder) const override;

private:
    int PixelSizeFor(float pixelsPerUnit) const;

    std::string text_;
    TextLayoutSettings settings_;
    bool bestFit_ = false;
    float bestFitMin_ = 10.0f;
    std::shared_ptr<Font> font_;
    mutable TextLayoutResult layout_;
    mutable UiRect layoutBox_;
    mutable const Font* layoutFont_ = nullptr;
    mutable bool layoutValid_ = false;
};

}  // namespace engine::ui
