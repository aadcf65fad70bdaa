#pragma once
// The root of a UI tree. An overlay canvas covers the whole screen: its rectangle is the screen
// divided by the scale factor (canvas units), centred on the screen, so world positions below it
// are screen pixels (origin bottom-left, y up). By default the scale factor is
// screen height / 1920, so layouts authored for a 1920-pixel-high screen keep their proportions.
//
// BuildDrawList walks the active subtree in child order (back to front) and appends the vertices
// of every visible graphic. Canvases are drawn by ascending sort order (ties in the order they
// were enabled).
// Nested canvases draw as part of their root canvas.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

class RectTransform;

enum class CanvasScaleMode { ScaleWithScreenHeight, ConstantScale };
enum class CanvasRenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1920.0f;

    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    float ReferenceHeight() const { return referenceHeight_; }
    void SetReferenceHeight(float height);  // must be positive
    float ConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float scale);  // must be positive
    // Screen pixels per canvas unit.
    float ScaleFactor() const;

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    CanvasRenderMode RenderMode() const { return CanvasRenderMode::ScreenSpaceOverlay; }
    // Screen pixels covered by the canvas (the whole screen for overlay canvases).
    PixelRect PixelRectangle() const;
    static glm::vec2 ScreenSize() { return Screen::Size(); }

    // True when no ancestor carries a canvas.
    bool IsRootCanvas() const;
    // The canvas rectangle (added at creation when the object has none).
    RectTransform* Rect() const;

    // Sizes the canvas rectangle to the screen (root canvases only). Rect queries call it.
    void ApplyScreen();
    // Runs size fitters (children first), then layout groups and safe areas (parents first),
    // then refreshes every rectangle below. Runs after the frame's updates and before drawing.
    void UpdateLayout();
    // Appends this canvas's vertices. Use BuildAllDrawLists for a whole frame: it also bakes
    // every glyph before writing any texture coordinates.
    void BuildDrawList(UiDrawList& list);
    // Clears `list` and fills it with every active root canvas of the world, by sort order.
    static void BuildAllDrawLists(World& world, UiDrawList& list);
    // Active, enabled root canvases of the world by ascending sort order (ties in enable order).
    static void RootCanvases(World& world, std::vector<Canvas*>& out);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void PrepareText();
    void Emit(UiDrawList& list);

    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenHeight;
    float referenceHeight_ = kReferenceHeight;
    float constantScale_ = 1.0f;
    int sortOrder_ = 0;
};

}  // namespace engine::ui
