#include <array>
#include <string>

#include "EffectsFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/effects/PlayablePooledResourcePickup.h"
#include "game/framework/effects/PlayableTextFadeAway.h"
#include "game/framework/effects/PlayableTextWithImage.h"
#include "game/framework/effects/PlayableUIButtonAlert.h"

namespace {

using barkeep::PlayableManager;
using barkeep::PlayablePooledResourcePickup;
using barkeep::PlayableTextFadeAway;
using barkeep::PlayableTextWithImageAnimation;
using barkeep::PlayableUIButtonAlert;

class TextEffectsTest : public effects_test::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        MakeManager();
    }
    // Screen pixels (origin bottom-left) of a world point through the test camera.
    glm::vec2 OnScreen(const glm::vec3& world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, engine::ui::Screen::Height() - p.y};
    }
    static glm::vec2 RectPosition(const barkeep::WorldPointOnScreen& anchor) {
        const glm::vec3 p = anchor.Rect()->WorldPosition();
        return {p.x, p.y};
    }
};

TEST_F(TextEffectsTest, AFloatingTextShowsItsWorldPointOnTheScreenRisingAndFading) {
    auto* text = PlayableManager::GetPlayable<PlayableTextWithImageAnimation>("Text");
    ASSERT_NE(text, nullptr);
    text->SetPosition({1, 0, 0}).SetText("+25").Play();
    const barkeep::WorldPointOnScreen* anchor = text->GetComponent<barkeep::WorldPointOnScreen>();
    ASSERT_NE(anchor, nullptr);
    const glm::vec2 start = OnScreen({1, 0, 0});
    EXPECT_GT(start.x, 540.0f);  // right of the centre of a 1080-pixel-wide screen
    EXPECT_NEAR(RectPosition(*anchor).x, start.x, 0.5f);
    EXPECT_NEAR(RectPosition(*anchor).y, start.y, 0.5f);
    EXPECT_EQ(text->Label()->GetText(), "+25");

    Frames(30, 1.0f / 60.0f);  // half of the 1 s rise and fade (linear)
    EXPECT_NEAR(anchor->WorldPoint().y, 0.5f, 0.03f);
    EXPECT_NEAR(RectPosition(*anchor).y, OnScreen({1, 0.5f, 0}).y, 2.0f);
    EXPECT_GT(RectPosition(*anchor).y, start.y);
    // The fades use the tween library's default ease (out-quad): 1 - 0.75 at half time.
    EXPECT_NEAR(text->Label()->Alpha(), 0.25f, 0.03f);
    EXPECT_NEAR(text->Icon()->Alpha(), 0.25f, 0.03f);

    // The camera moves: the text stays over its world point.
    camera->GetTransform().SetPosition({1, 0, -10});
    Frames(1, 1.0f / 60.0f);
    EXPECT_NEAR(RectPosition(*anchor).x, 540.0f, 0.5f);

    // Behind the camera it is off screen.
    text->SetPosition({0, 0, -20});
    EXPECT_LT(RectPosition(*anchor).x, -1000.0f);
}

TEST_F(TextEffectsTest, ATextWithImageShowsItsDefaultSpriteAgainWhenTakenNext) {
    auto* text = PlayableManager::GetPlayable<PlayableTextWithImageAnimation>("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->DefaultSprite(), "icons/default.png");
    text->SetSprite("icons/gem.png").SetColor(engine::Color(1, 0, 0, 1)).Play();
    EXPECT_EQ(text->Icon()->Sprite(), "icons/gem.png");
    Frames(70, 1.0f / 60.0f);  // past its lifetime
    auto* again = PlayableManager::GetPlayable<PlayableTextWithImageAnimation>("Text");
    EXPECT_EQ(again, text);
    EXPECT_EQ(again->Icon()->Sprite(), "icons/default.png");
}

TEST_F(TextEffectsTest, AFadeAwayTextStartsAtItsMaximumAlphaAndEndsAtItsMinimum) {
    auto* text = PlayableManager::GetPlayable<PlayableTextFadeAway>("FadeText");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->Label()->Alpha(), 0.9f);
    text->Play({0, 1, 0}, "Tray is full!", engine::Color(1, 0, 0, 0.9f));
    EXPECT_EQ(text->Label()->GetText(), "Tray is full!");
    Frames(59, 1.0f / 60.0f);  // its lifetime (1 s) has not run out yet
    EXPECT_NEAR(text->Label()->Alpha(), 0.2f, 0.02f);
    EXPECT_NEAR(text->WorldPosition().y, 2.0f, 0.02f);
    EXPECT_FLOAT_EQ(text->Label()->GetColor().r, 1.0f);
}

TEST_F(TextEffectsTest, APickupPlaysItsBurstsAndShowsTheKindsIconWithTheTextAtTheSamePlace) {
    engine::SceneObject& hand = world.CreateObject("Hand");
    hand.GetTransform().SetPosition({0, 1, 0});
    auto* pickup = PlayableManager::GetPlayable<PlayablePooledResourcePickup>("Pickup");
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->HasTextPool());
    const std::array<int, 2> counts{3, 5};
    pickup->SetParent(&hand.GetTransform()).Play({0, 1, 0}, "+50", counts);

    engine::render::ParticleSystem* particles = pickup->Particles();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->Bursts()[0].count, 3);
    EXPECT_EQ(particles->Bursts()[1].count, 5);
    EXPECT_FLOAT_EQ(particles->Bursts()[1].time, 0.1f);
    EXPECT_EQ(particles->AliveCount(), 3u);  // burst 0 at once
    Frames(7, 1.0f / 60.0f);
    EXPECT_EQ(particles->AliveCount(), 8u);  // burst 1 at 0.1 s

    auto textPool = PlayableManager::GetPool("Text");
    ASSERT_EQ(textPool->Pool()->CountAll(), 1u);
    // The one text instance in use is the pickup's.
    PlayableTextWithImageAnimation* text = nullptr;
    for (const auto& root : world.Roots())
        if (root->Name() == "Text Popup (Clone)" && root->ActiveSelf())
            text = root->GetComponent<PlayableTextWithImageAnimation>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Label()->GetText(), "+50");
    EXPECT_EQ(text->Icon()->Sprite(), "icons/money.png");
    EXPECT_NEAR(text->WorldPosition().x, 0.0f, 1e-5f);

    // Released, the pickup leaves the hand for where it was made.
    EXPECT_EQ(pickup->GetTransform().Parent(), &hand.GetTransform());
    pickup->ReturnToPool();
    EXPECT_EQ(pickup->GetTransform().Parent(), nullptr);
}

TEST_F(TextEffectsTest, AnAlertRisesOverItsPointAndForgetsAColourSetByTheLastUser) {
    engine::ui::Screen::SetSize({1080, 1920});
    auto* alert = PlayableManager::GetPlayable<PlayableUIButtonAlert>("Alert");
    ASSERT_NE(alert, nullptr);
    alert->SetColor(engine::Color(1, 0, 0, 1)).SetText("Not enough money").SetPosition({500, 600}).Play();
    EXPECT_FLOAT_EQ(alert->Label()->GetColor().g, 0.0f);
    EXPECT_FLOAT_EQ(alert->GetTransform().Position().y, 680.0f);  // 80 above the point
    Frames(12, 1.0f / 60.0f);  // the first rise (0.2 s) is over
    EXPECT_NEAR(alert->GetTransform().Position().y, 730.0f, 0.5f);
    EXPECT_NEAR(alert->Fader()->Alpha(), 1.0f, 1e-4f);
    Frames(50, 1.0f / 60.0f);  // 0.25 s wait, then 0.5 s up to 250 above
    EXPECT_NEAR(alert->GetTransform().Position().y, 850.0f, 0.5f);
    EXPECT_LT(alert->Fader()->Alpha(), 0.5f);
    Frames(40, 1.0f / 60.0f);  // its 1.5 s lifetime is over
    EXPECT_FALSE(alert->GetObject().ActiveSelf());

    auto* next = PlayableManager::GetPlayable<PlayableUIButtonAlert>("Alert");
    ASSERT_EQ(next, alert);
    next->SetPosition({500, 600}).Play();
    EXPECT_FLOAT_EQ(next->Label()->GetColor().g, 1.0f);  // the default green again

    // The distances double on a 3840-pixel-high screen.
    engine::ui::Screen::SetSize({2160, 3840});
    EXPECT_FLOAT_EQ(next->GetFixedByScreen(80.0f), 160.0f);
    next->SetPosition({500, 600}).Play();
    EXPECT_FLOAT_EQ(next->GetTransform().Position().y, 760.0f);
}

}  // namespace
