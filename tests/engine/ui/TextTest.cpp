/*
 * Checks measuring, wrapping, best fit, atlas baking, UTF-8 decoding and typed editing against the
 * default font rather than a stub. Some tests make a Label, change it through setters and read
 * CurrentLayout or the font quads of a freshly built draw list; others call MeasureText, FontAtlas
 * or DecodeUtf8 directly. The default font path is shared by the whole process, so a test that
 * changes it has to put it back.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLayout.h"

using namespace engine::ui;

namespace {

class TextTest : public ui_test::UiTest {
protected:
    Text& Label(const std::string& s, glm::vec2 size = {600, 200}) {
        RectTransform& rt = Widget("Label", size);
        Text& t = rt.GetObject().AddComponent<Text>();
        t.SetFontSize(40);
        t.SetText(s);
        return t;
    }
    // Builds the draw list anew and counts six indices, two triangles, as one quad. Commands with
    // another texture are skipped, so plain images do not count.
    size_t QuadCount() {
        UiDrawList list;
        Canvas::BuildAllDrawLists(world, list);
        size_t quads = 0;
        for (const UiDrawCommand& c : list.commands)
            if (c.texture == UiTexture::FontAtlas) quads += c.indexCount / 6;
        return quads;
    }
};

TEST_F(TextTest, MeasuresWithTheDefaultFontAndDrawsOneQuadPerVisibleCharacter) {
    ASSERT_NE(Fonts::Default(), nullptr) << "the DejaVu font should be installed";
    Text& t = Label("Hello, World!");
    glm::vec2 size = t.PreferredSize();
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 30);
    EXPECT_EQ(t.VisibleGlyphCount(), 12);
    EXPECT_EQ(QuadCount(), 12u);

    t.SetText("a b\tc\nd é");  // spaces, tabs and line breaks draw nothing
    // The letters a, b, c, d and é; é is two bytes in UTF-8 but one glyph.
    EXPECT_EQ(QuadCount(), 5u);
    EXPECT_EQ(t.CurrentLayout().lineCount, 2);

    UiDrawList list;
    Canvas::BuildAllDrawLists(world, list);
    ASSERT_NE(list.font, nullptr);
    EXPECT_EQ(list.font, &Fonts::Atlas().Image());
    for (const UiVertex& v : list.vertices) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

TEST_F(TextTest, WidthGrowsWithTextAndKerningIsApplied) {
    const Font* font = Fonts::Default().get();
    ASSERT_NE(font, nullptr);
    float one = MeasureText(font, "W", 40).x;
    float two = MeasureText(font, "WW", 40).x;
    EXPECT_GT(one, 0);
    EXPECT_NEAR(two, 2 * one, 0.5f);
    // DejaVu kerns "AV" tighter than the two advances.
    float a = MeasureText(font, "A", 40).x, v = MeasureText(font, "V", 40).x;
    EXPECT_LT(MeasureText(font, "AV", 40).x, a + v - 0.5f);
    EXPECT_FLOAT_EQ(MeasureText(font, "", 40).x, 0.0f);
}

TEST_F(TextTest, WrapAlignmentAndBestFit) {
    Text& t = Label("one two three four five six", {200, 400});
    t.SetWrap(true);
    const TextLayoutResult& wrapped = t.CurrentLayout();
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.size.x, 200.0f);

    t.SetWrap(false);
    EXPECT_EQ(t.CurrentLayout().lineCount, 1);
    float natural = t.CurrentLayout().size.x;
    // Best fit below has something to shrink only if the line is wider than the 200 box at size
    // 40.
    ASSERT_GT(natural, 200);

    // Right alignment puts the line's end at the box's right edge.
    t.SetText("ab");
    t.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
    const TextLayoutResult& right = t.CurrentLayout();
    const Font* font = t.GetFont();
    float scale = font->ScaleForSize(40);
    const LaidGlyph& last = right.glyphs.back();
    // Pen positions count from the box's centre, so the right edge of a 200 wide box is at 100.
    // The advance is in font units and needs the scale for size 40.
    EXPECT_NEAR(last.pen.x + font->Advance(last.glyph) * scale, 100.0f, 0.01f);

    t.SetText("one two three four five six");
    t.SetBestFit(true, 8);
    EXPECT_LT(t.CurrentLayout().fontSize, 40);
    EXPECT_LE(t.CurrentLayout().size.x, 200.01f);
}

TEST_F(TextTest, MissingFontLogsAnErrorMeasuresZeroAndDrawsNothing) {
    Fonts::SetDefaultPath("/no/such/font.ttf");
    Text& t = Label("Hello");
    EXPECT_EQ(t.PreferredSize(), glm::vec2(0));
    EXPECT_EQ(QuadCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/no/such/font.ttf"));
    EXPECT_EQ(Font::LoadFile(BARKEEP_SOURCE_DIR "/CMakeLists.txt"), nullptr);  // not a font
    // The fixture sets this path when it is built but not when it is torn down.
    Fonts::SetDefaultPath({});
}

TEST_F(TextTest, AtlasBakesEachGlyphOnceAndBumpsItsVersion) {
    const Font* font = Fonts::Default().get();
    ASSERT_NE(font, nullptr);
    FontAtlas atlas(64);
    uint64_t v0 = atlas.Image().version;
    const AtlasGlyph* g = atlas.Ensure(*font, font->GlyphIndex('A'), 32);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->width, 0);
    uint64_t v1 = atlas.Image().version;
    EXPECT_GT(v1, v0);
    // The same glyph at the same size returns the same record, and the unchanged version says that
    // nothing was baked again.
    EXPECT_EQ(atlas.Ensure(*font, font->GlyphIndex('A'), 32), g);
    EXPECT_EQ(atlas.Image().version, v1);
    // Many large glyphs overflow 64 x 64: the atlas grows and keeps the first glyph's pixels.
    std::vector<uint8_t> before;
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x) before.push_back(atlas.Image().alpha[(g->y + y) * atlas.Image().width + g->x + x]);
    // Twenty-five letters at size 48 need more than the 4096 pixels at hand. g is read again
    // afterwards, so a record must stay valid while the atlas grows.
    for (char c = 'B'; c <= 'Z'; ++c) ASSERT_NE(atlas.Ensure(*font, font->GlyphIndex(c), 48), nullptr);
    EXPECT_GT(atlas.Image().width * atlas.Image().height, 64 * 64);
    std::vector<uint8_t> after;
    // The width is read from the image again because a grown atlas can have longer rows.
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x) after.push_back(atlas.Image().alpha[(g->y + y) * atlas.Image().width + g->x + x]);
    EXPECT_EQ(before, after);
}

TEST_F(TextTest, Utf8DecodingReplacesInvalidBytes) {
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac"), U"a\u00e9\u20ac");
    // 0xff occurs nowhere in UTF-8 and becomes one U+FFFD. The literal is split because b would
    // otherwise be read as a further hex digit of the escape.
    EXPECT_EQ(DecodeUtf8("a\xff" "b"), U"a\ufffdb");
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), U"\ufffd\ufffd");  // truncated sequence
}

TEST_F(TextTest, TextInputEditsWithTypedTextAndNotifies) {
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    RectTransform& field = Widget("Field", {300, 80});
    field.GetObject().AddComponent<Image>();
    TextInput& input = field.GetObject().AddComponent<TextInput>();
    // The label is a child: presses on it bubble up to the field.
    Text& label = Widget("Label", {300, 80}, &field).GetObject().AddComponent<Text>();
    input.SetLabel(&label);
    input.SetCharacterLimit(4);
    std::vector<std::string> changes, ends;
    input.OnValueChanged().Subscribe([&](const std::string& s) { changes.push_back(s); });
    input.OnEndEdit().Subscribe([&](const std::string& s) { ends.push_back(s); });

    Tap({540, 960});
    ASSERT_TRUE(input.IsEditing());
    Input::FeedText("abé");
    // A frame after each piece of input gives each its own change notification, which the list of
    // three below relies on.
    Frames(1);
    // Backspace removes é whole, not just the last of its two bytes.
    Input::FeedKey(Key::Backspace, true);
    Frames(1);
    // Two of the four places are taken by ab, so x and y go in and z is dropped.
    Input::FeedText("xyz");
    Frames(1);
    EXPECT_EQ(input.GetText(), "abxy");
    EXPECT_EQ(label.GetText(), "abxy");
    EXPECT_EQ(changes, (std::vector<std::string>{"abé", "ab", "abxy"}));

    Tap({50, 50});  // pressing elsewhere ends the edit
    EXPECT_FALSE(input.IsEditing());
    EXPECT_EQ(ends, (std::vector<std::string>{"abxy"}));
    input.SetTextWithoutNotify("q");
    // Still three: the silent setter adds no entry.
    EXPECT_EQ(changes.size(), 3u);
}

}  // namespace
