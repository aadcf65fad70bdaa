#pragma once
// The world canvases of a full level: one bubble over each of `count` tables, each a 200x100
// canvas at 0.01 with a radially filled image and a count text; every third lies flat on the
// floor, every fourth is drawn on top of the world, the rest face the camera.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

namespace bench_support {

inline void AddWorldCanvases(engine::World& world, int count) {
    using namespace engine;
    for (int i = 0; i < count; ++i) {
        SceneObject& table = world.CreateObject("Table " + std::to_string(i));
        table.GetTransform().SetPosition({float(i % 8) * 1.2f - 4.2f, 0.0f, float(i / 8) * 1.5f - 2.0f});
        ui::Canvas& canvas = ui::CreateWorldCanvas(world, {200.0f, 100.0f}, 0.01f, &table.GetTransform(), {0, 1.6f, 0});
        if (i % 3 == 2) {
            canvas.GetTransform().SetLocalPosition({0, 0.02f, 0});
            canvas.GetTransform().SetEulerAngles({90, 0, 0});
        } else {
            canvas.SetBillboard(true);
        }
        canvas.SetDepthTest(i % 4 != 3);
        ui::RectTransform& back = ui::CreateUiObject("Back", *canvas.Rect(), {200.0f, 100.0f});
        back.GetObject().AddComponent<ui::Image>().SetColor(Color(0.1f, 0.1f, 0.1f, 0.6f));
        ui::RectTransform& bar = ui::CreateUiObject("Fill", *canvas.Rect(), {80.0f, 80.0f});
        bar.SetAnchoredPosition({-55.0f, 0.0f});
        auto& fill = bar.GetObject().AddComponent<ui::Image>();
        fill.SetFillMethod(ui::FillMethod::Radial360);
        fill.SetFillAmount(float(i % 10) / 10.0f + 0.05f);
        ui::RectTransform& label = ui::CreateUiObject("Count", *canvas.Rect(), {110.0f, 80.0f});
        label.SetAnchoredPosition({40.0f, 0.0f});
        auto& text = label.GetObject().AddComponent<ui::Text>();
        text.SetText("x" + std::to_string(i % 7 + 1));
        text.SetFontSize(48.0f);
    }
}

}  // namespace bench_support
