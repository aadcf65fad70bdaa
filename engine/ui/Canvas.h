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
//
// A world canvas (render mode WorldSpace) lives in the world instead: its rectangle keeps the
// size and position written into it, in canvas units under its object's transform, so the scale
// of the canvas object maps canvas units to world units (a 200x100 canvas scaled 0.01 is 2 m x
// 1 m) and it follows its parent. The renderer draws it with the main camera after the opaque
// world, depth-tested against the world or on top of it, turned to face the camera (billboard)
// or in its own rotation (a floor display lies flat). Its graphics go through the same draw-list
// builder as the screen's. Glyphs are baked at one texel per canvas unit. Taps reach it only when
// it receives taps, through the ray of the main camera.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

class RectTransform;
namespace detail {
class CanvasPlan;
}

enum class CanvasScaleMode { ScaleWithScreenHeight, ConstantScale };
enum class CanvasRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1920.0f;

    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) {
        scaleMode_ = mode;
        MarkLayoutDirty();
    }
    float ReferenceHeight() const { return referenceHeight_; }
    void SetReferenceHeight(float height);  // must be positive
    float ConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float scale);  // must be positive
    // Screen pixels per canvas unit.
    float ScaleFactor() const;

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    // The mode of the root canvas above counts for nested canvases.
    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) {
        renderMode_ = mode;
        MarkLayoutDirty();
    }
    // A root canvas in world space.
    bool IsWorldCanvas() const { return renderMode_ == CanvasRenderMode::WorldSpace && IsRootCanvas(); }
    // World canvases: turned to face the camera (else kept in the object's rotation).
    bool Billboard() const { return billboard_; }
    void SetBillboard(bool on) { billboard_ = on; }
    // World canvases: hidden behind the world where it is nearer (else drawn on top of it).
    bool DepthTest() const { return depthTest_; }
    void SetDepthTest(bool on) { depthTest_ = on; }
    // World canvases: whether taps reach its graphics (overlay canvases always receive them).
    bool ReceivesTaps() const { return receivesTaps_; }
    void SetReceivesTaps(bool on) { receivesTaps_ = on; }

    // Turns a screen point (pixels, origin bottom-left) into a world ray of the world's main
    // camera; false without a camera. Installed by the camera module; null: world canvases get
    // no taps.
    using WorldRayFunction = bool (*)(World& world, glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction);
    static void SetWorldRayFunction(WorldRayFunction function);
    static WorldRayFunction GetWorldRayFunction();
    // Screen pixels covered by the canvas (the whole screen for overlay canvases).
    PixelRect PixelRectangle() const;
    static glm::vec2 ScreenSize() { return Screen::Size(); }

    // True when no ancestor carries a canvas.
    bool IsRootCanvas() const;
    // The canvas rectangle (added at creation when the object has none).
    RectTransform* Rect() const;

    // Sizes the canvas rectangle to the screen (root overlay canvases only; a world canvas keeps
    // its size and takes its position from its transform). Rect queries call it.
    void ApplyScreen();
    // Runs size fitters (children first), then layout groups and safe areas (parents first),
    // then refreshes every rectangle below. Runs after the frame's updates and before drawing
    // (the input step, the late update and the draw each ask for it). It does nothing when
    // nothing it reads changed since the last pass: no rectangle value, text or layout setting
    // (their setters mark it), no element moved through its Transform, no change of objects,
    // components or activation below it, the same screen. A pass that changed a value runs
    // once more the next time, so chained layouts settle as before. A nested canvas lays out
    // through its root canvas.
    void UpdateLayout();
    // Layout inputs below this canvas changed: the next layout pass runs in full.
    void MarkLayoutDirty() { layoutDirty_ = true; }
    // The objects, rectangles and graphics below this canvas, listed for the current shape of
    // the scenes (hit tests walk it).
    const detail::CanvasPlan& Plan();
    // Layout passes that ran in full (for tests and benchmarks).
    uint64_t LayoutPasses() const { return layoutPasses_; }
    // Appends this canvas's vertices. Use BuildAllDrawLists for a whole frame: it also bakes
    // every glyph before writing any texture coordinates.
    void BuildDrawList(UiDrawList& list);
    // Clears `list` and fills it with every active root canvas of the world, by sort order
    // (world canvases into list.world, one UiWorldCanvasDraw each).
    static void BuildAllDrawLists(World& world, UiDrawList& list);
    // Active, enabled root canvases of the world by ascending sort order (ties in enable order).
    static void RootCanvases(World& world, std::vector<Canvas*>& out);

    Canvas();
    ~Canvas() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void PrepareText();
    void Emit(UiDrawList& list);
    void EmitWorld(UiDrawList& list);

    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenHeight;
    float referenceHeight_ = kReferenceHeight;
    float constantScale_ = 1.0f;
    int sortOrder_ = 0;
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    bool billboard_ = false;
    bool depthTest_ = true;
    bool receivesTaps_ = false;

    std::unique_ptr<detail::CanvasPlan> plan_;
    bool layoutDirty_ = true;
    uint64_t layoutPasses_ = 0;
    // What the last full pass was laid out for.
    uint64_t laidStructure_ = 0;
    glm::vec2 laidScreen_{-1.0f};
    float laidScale_ = -1.0f;
    PixelRect laidSafeArea_;
    mutable uint64_t rootCacheVersion_ = 0;
    mutable bool rootCache_ = true;
};

}  // namespace engine::ui
