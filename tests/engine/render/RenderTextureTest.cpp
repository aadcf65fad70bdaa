// 3D previews: cameras drawing into render textures that RawImages show.

#include <gtest/gtest.h>

#include "UiRenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;

// Checks the path from a camera with a target texture, through the texture's id, to a RawImage in
// the UI, by reading pixels of the finished frame. The fixture puts a green box on layer 9, a main
// camera that leaves this layer out and a preview camera that sees nothing else, so green in the
// frame has to come through the texture. The tests then move the box, switch cameras off or swap
// the image's texture, and draw again. The last test needs no window and checks ids, lookup and
// size limits alone.
constexpr int kPreviewLayer = 9;

// Leaves room for shading: green need only pass 100 while red and blue stay under 40, so white and
// black both fail.
bool IsGreen(Rgba p) { return p[1] > 100 && p[0] < 40 && p[2] < 40; }

class RenderTextureTest : public UiRenderTest {
protected:
    void SetUp() override {
        UiRenderTest::SetUp();
        // A skip or a failed ASSERT in a base SetUp ends only that function, so without this check
        // the scene would be built with no renderer behind it.
        if (IsSkipped() || HasFatalFailure()) return;
        Camera& main = MakeCamera({0, 0, -5}, {0, 0, 0});
        main.SetCullingMask(~(1u << kPreviewLayer));

        SceneObject& box = world.CreateObject("PreviewBox");
        box.SetLayer(kPreviewLayer);
        box.AddComponent<MeshRenderer>(PrimitiveType::Box, std::make_shared<Material>("Green", Color::Green()));

        texture = RenderTexture::Create(128, 128, "Preview");
        SceneObject& eye = world.CreateObject("PreviewCamera");
        eye.GetTransform().SetPosition({0, 0, -2});
        eye.GetTransform().LookAt({0, 0, 0});
        preview = &eye.AddComponent<Camera>();
        preview->SetCullingMask(1u << kPreviewLayer);
        preview->SetClearColor(Color(0, 0, 0, 0));
        preview->SetTargetTexture(texture);

        // The tests rely on the image being centred on (80, 120) and 100 wide and high: it spans x
        // 30 to 130 and y 70 to 170.
        image = &UiRect("Portrait", {80, 120}, {100, 100}).GetObject().AddComponent<ui::RawImage>();
        // The image gets the id alone, which does not keep the texture alive; the shared pointer
        // in the fixture does.
        image->SetTexture(texture->Id());
    }

    std::shared_ptr<RenderTexture> texture;
    Camera* preview = nullptr;
    ui::RawImage* image = nullptr;
};

TEST_F(RenderTextureTest, PreviewCameraDrawsItsLayerIntoTheTextureTheRawImageShows) {
    Image frame = DrawFrameWithUi();
    EXPECT_EQ(renderer_->LastFrame().renderTextures, 1);
    // 128 / 128 gives 1, where the window's 320 / 240 would give about 1.33.
    EXPECT_FLOAT_EQ(preview->Aspect(), 1.0f) << "the camera takes the texture's size";

    for (glm::ivec2 p : {glm::ivec2{80, 120}, glm::ivec2{65, 105}, glm::ivec2{95, 135}})
        EXPECT_TRUE(IsGreen(frame.Pixel(p.x, p.y))) << "RawImage pixel " << p.x << "," << p.y;
    EXPECT_EQ(frame.Pixel(kWidth / 2, kHeight / 2), (Rgba{0, 0, 0, 255})) << "the main camera culls layer 9";
    EXPECT_EQ(frame.Pixel(30 + 2, 120), (Rgba{0, 0, 0, 255})) << "the texture's clear alpha 0 shows what is under it";

    Image picture = renderer_->ReadRenderTexture(texture->Id());
    ASSERT_EQ(picture.width, 128);
    EXPECT_TRUE(IsGreen(picture.Pixel(64, 64)));
    // Read straight from the texture, the alpha of 0 is still there; in the frame above the same
    // area came out opaque.
    EXPECT_EQ(picture.Pixel(2, 2), (Rgba{0, 0, 0, 0}));

    // The box really is there for a camera that includes its layer.
    Camera::Main()->SetCullingMask(~0u);
    EXPECT_TRUE(IsGreen(DrawFrameWithUi().Pixel(kWidth / 2, kHeight / 2)));
    EXPECT_FALSE(log.Count(LogLevel::Error));
    EXPECT_FALSE(log.Count(LogLevel::Warning));

    Camera::Main()->SetEnabled(false);
    // The preview camera is still enabled here, so null means it was passed over, not that no
    // camera was left.
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera with a target texture is never the main camera";
}

TEST_F(RenderTextureTest, TheUpperHalfOfTheTextureShowsAtTheTopOfTheImage) {
    // Move the box up in the preview: the green must appear in the upper half of the RawImage.
    world.FindObjectByName("PreviewBox")->GetTransform().SetPosition({0, 0.6f, 0});
    Image frame = DrawFrameWithUi();
    // The image starts at y 70 and ends at 170, so 90 is near its top and 160 near its bottom. A
    // vertical flip would not show with the centred box of the other tests.
    EXPECT_TRUE(IsGreen(frame.Pixel(80, 90)));
    EXPECT_FALSE(IsGreen(frame.Pixel(80, 160)));
}

TEST_F(RenderTextureTest, DisabledPreviewKeepsItsLastPictureAndADroppedTextureFallsBackToColour) {
    DrawFrameWithUi();
    preview->SetEnabled(false);
    Image frame = DrawFrameWithUi();
    EXPECT_EQ(renderer_->LastFrame().renderTextures, 0);
    EXPECT_TRUE(IsGreen(frame.Pixel(80, 120))) << "the texture keeps what was drawn last";

    // A live texture no camera ever drew shows as transparent.
    auto blank = RenderTexture::Create(16, 16, "Blank");
    image->SetTexture(blank->Id());
    // The black is the main camera's clear colour seen through the image, not a colour of the
    // texture.
    EXPECT_EQ(DrawFrameWithUi().Pixel(80, 120), (Rgba{0, 0, 0, 255}));

    // Once the game lets go of a texture, its id no longer resolves: plain colour and a warning.
    uint32_t id = blank->Id();
    blank.reset();
    EXPECT_EQ(RenderTexture::Find(id), nullptr);
    frame = DrawFrameWithUi();
    // White sets an id that no longer resolves apart from the blank texture above, which let black
    // through.
    EXPECT_EQ(frame.Pixel(80, 120), (Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "render texture " + std::to_string(id) + " is not available"));
    EXPECT_TRUE(renderer_->ReadRenderTexture(id).Empty()) << "its GL copy was freed";
}

TEST(RenderTextureIds, AreUniqueFindableAndSizesAreChecked) {
    ScopedLogCapture log{true};
    auto a = RenderTexture::Create();
    auto b = RenderTexture::Create(64, 32);
    EXPECT_NE(a->Id(), 0u);
    EXPECT_NE(a->Id(), b->Id());
    EXPECT_EQ(a->Width(), RenderTexture::kDefaultSize);
    EXPECT_EQ(RenderTexture::Find(b->Id()), b);
    EXPECT_EQ(RenderTexture::Find(0), nullptr);

    auto bad = RenderTexture::Create(0, 100000, "Bad");
    // Sizes out of range are clamped, not refused: 0 becomes 1 and 100000 becomes kMaxSize, with
    // one error logged for each, hence the count of 2.
    EXPECT_EQ(bad->Width(), 1);
    EXPECT_EQ(bad->Height(), RenderTexture::kMaxSize);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Bad': width 0"));
}

}  // namespace
}  // namespace render_test
