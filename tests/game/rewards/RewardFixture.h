/*
 * Gives the reward tests a small UI scene and the tools to measure it. Construction sets up the
 * screen, tweens, content and canvas; SetUp then loads two resource kinds and activates a layer
 * that carries both the icon pool and the animation. A test adds displays with MakeDisplay, raises
 * a reward or changes an amount, and advances time with Frames. It then reads the outcome through
 * the free icon count, the log count, or Watch, which samples a tween and a scale after each
 * frame.
 */
#pragma once
// A world with tweens, one overlay canvas on a 1080 x 1920 screen (scale factor 1), the reward
// icon pool under a full-screen layer, the fly-in animation, and builders for wallet displays.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/framework/rewards/RewardEventsChannel.h"
#include "game/framework/rewards/UI_ResourceImageObjectPool.h"
#include "game/framework/rewards/UI_ResourceRewardReceiveAnimation.h"
#include "game/framework/ui/resources/UI_ResourceDisplay.h"
#include "support/TestWorld.h"

namespace rewards_test {

class RewardTest : public testing_support::WorldTest {
protected:
    // Runs after the member initialisers below, so the canvas already exists when the screen gets
    // its size.
    RewardTest() {
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize({1080.0f, 1920.0f});
        engine::ui::Fonts::SetDefaultPath({});
    }
    // The screen is static state shared by the whole process, so it is reset for the next test.
    ~RewardTest() override { engine::ui::Screen::Reset(); }

    // The order of these members matters, as they are initialised from top to bottom: content
    // needs assets, and root is taken from canvas. The base class supplies world before any of
    // them.
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/rewards/fixtures"};
    engine::Content content{world, assets};
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world);
    engine::ui::RectTransform& root = *canvas.Rect();
    barkeep::Resource* money = nullptr;
    barkeep::Resource* gems = nullptr;
    barkeep::UI_ResourceImageObjectPool* iconPool = nullptr;
    barkeep::UI_ResourceRewardReceiveAnimation* animation = nullptr;

    void SetUp() override {
        money = assets.Load<barkeep::Resource>("Money.json");
        gems = assets.Load<barkeep::Resource>("Gems.json");
        // A fatal failure here ends SetUp, so the null pointers are not used below, and the test
        // body is skipped.
        ASSERT_TRUE(money && gems);
        money->InitializeValue(0);
        gems->InitializeValue(0);

        engine::ui::RectTransform& layer = engine::ui::CreateUiObject("Reward Icons", root);
        // Anchors at opposite corners with a zero size delta make the layer fill the root.
        layer.SetAnchors({0, 0}, {1, 1});
        layer.SetSizeDelta({0, 0});
        engine::SceneObject& pools = layer.GetObject();
        // Kept inactive until the pool and the animation are configured, so both are enabled with
        // their template, keys, parent and canvas in place.
        pools.SetActive(false);
        iconPool = &pools.AddComponent<barkeep::UI_ResourceImageObjectPool>();
        iconPool->Configure(engine::TemplateRef(content.LoadTemplate("RewardIcon.template.json")), 4, 100);
        // Gems are left out on purpose of this list: a test relies on their pool being created on
        // demand.
        iconPool->SetKeys({money});
        iconPool->SetParentRectTransform(&layer);
        animation = &pools.AddComponent<barkeep::UI_ResourceRewardReceiveAnimation>();
        animation->SetCanvas(&canvas);
        pools.SetActive(true);
    }

    // Plain pointers to components in the world; they dangle once the display's object is
    // destroyed.
    struct Display {
        barkeep::UI_ResourceDisplay* display = nullptr;
        engine::ui::Image* icon = nullptr;
        engine::ui::Text* text = nullptr;
    };

    // A display of `kind` with its icon at `iconCentre` (canvas units) and its amount text.
    Display MakeDisplay(barkeep::Resource* kind, glm::vec2 iconCentre = {120, 1800}, bool active = true) {
        engine::ui::RectTransform& panel = engine::ui::CreateUiObject("Display", root, {300, 100});
        // Inactive while it is assembled, so the display is enabled only after Configure. With
        // `active` false it stays so, and the caller can change settings before the first enable.
        panel.GetObject().SetActive(false);
        engine::ui::RectTransform& iconRect = engine::ui::CreateUiObject("Icon", panel, {80, 80});
        Display d;
        d.icon = &iconRect.GetObject().AddComponent<engine::ui::Image>();
        engine::ui::RectTransform& textRect = engine::ui::CreateUiObject("Amount", panel, {200, 80});
        d.text = &textRect.GetObject().AddComponent<engine::ui::Text>();
        d.display = &panel.GetObject().AddComponent<barkeep::UI_ResourceDisplay>();
        d.display->Configure(kind, d.icon, nullptr, d.text);
        panel.GetObject().SetActive(active);
        iconRect.SetWorldPosition(glm::vec3(iconCentre, 0.0f));
        return d;
    }

    // The largest distance of any axis from 1, whether grown or shrunk: a scale of (1.05, 0.9, 1)
    // gives 0.1.
    static float Deviation(const engine::Transform& t) {
        const glm::vec3 d = t.LocalScale() - glm::vec3(1.0f);
        return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    }

    struct Pulses {
        int starts = 0;             // times the tween went from resting to playing (playing already: one)
        float largestSwing = 0.0f;  // how far the scale got from 1
    };
    // Runs `frames` frames of `step` seconds watching a pulse tween and the scale it moves.
    Pulses Watch(const engine::tween::Tween& pulse, const engine::Transform& t, int frames, float step) {
        Pulses p;
        // A tween already playing counts as one start. After that only a change from resting to
        // playing between two frames counts, so a restart in mid-play adds nothing.
        bool playing = pulse.IsPlaying();
        if (playing) p.starts = 1;
        for (int i = 0; i < frames; ++i) {
            Frames(1, step);
            const bool now = pulse.IsPlaying();
            if (!playing && now) ++p.starts;
            playing = now;
            p.largestSwing = std::max(p.largestSwing, Deviation(t));
        }
        return p;
    }

    size_t FreeIcons(barkeep::Resource* kind) { return iconPool->GetPool(kind)->CountInactive(); }

    // Counts log records, not occurrences: a record that holds the fragment twice still counts
    // once.
    size_t LogCount(const std::string& fragment) {
        size_t n = 0;
        for (const auto& r : log.Sink().Records())
            if (r.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace rewards_test
