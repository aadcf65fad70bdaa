#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
// Units are canvas units, y up. Anchors are fractions (0..1) of the parent rectangle; the pivot is
// a fraction of this rectangle. The rectangle's size is the parent size times (anchorMax -
// anchorMin) plus sizeDelta; the pivot sits at the anchor reference point plus anchoredPosition.
//
// The scene object's Transform carries the result: its local position is kept at the pivot, so
// world positions of UI elements are screen pixels (origin bottom-left, y up) for overlay canvases,
// and tweens or SetParent on the Transform move the element. When the Transform was moved by
// someone else, the anchored position is read back from it. Layout is resolved lazily: every query
// first refreshes the chain of rectangles from the canvas down to this one. Every change of a
// value (and every outside move read back) marks the root canvas's layout as changed, so the
// canvas runs its layout pass again; a canvas where nothing changed skips it.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {

// A rectangle in local units: position of its lower-left corner and its size.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Sets the size on one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This rectangle relative to its own pivot, in its own local units.
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Corners in world space (screen pixels for overlay canvases): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners.
    UiRect WorldRect() const;
    // World position of the pivot.
    glm::vec3 WorldPosition() const;
    // Moves the pivot to a world position (the anchored position follows).
    void SetWorldPosition(const glm::vec3& world);

    // Refreshes the rectangles from the canvas down to this one and writes the pivot position
    // into the Transform. Queries call it; layout code calls it after changing many values.
    void Resolve() const;

    // The rectangle of the parent (zero size when the parent is no UI element).
    glm::vec2 ParentSize() const;
    RectTransform* ParentRect() const;
    // The topmost canvas on this object or above it (null outside any canvas).
    Canvas* RootCanvas() const;
    // Tells the root canvas above that the layout below it changed (setters do it themselves;
    // components whose preferred size changed call it).
    void MarkLayoutDirty() const;

private:
    friend class Canvas;
    void RefreshSelf() const;   // reads back an outside move, then writes the pivot position
    void WriteTransform() const;
    glm::vec2 AnchorReference() const;
    // Whether someone else moved the Transform since this component last wrote it.
    bool MovedOutside() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    mutable glm::vec2 written_{0.0f};  // local xy this component last wrote into the Transform
    mutable bool hasWritten_ = false;
    // The parent's rect transform and the root canvas, looked up again when the scenes changed
    // shape (engine::StructureVersion; layout asks for them many times a frame, walking up
    // every chain). Any removal of an object or component changes the version, so the
    // pointers never outlive what they point to.
    mutable uint64_t parentCacheVersion_ = 0;
    mutable RectTransform* parentCache_ = nullptr;
    mutable uint64_t canvasCacheVersion_ = 0;
    mutable Canvas* canvasCache_ = nullptr;
};

// Screen-space queries against a rectangle (overlay canvases: world space is screen pixels).
namespace RectUtil {
// The point of the rectangle's plane under a screen point, in the rectangle's local units.
// False when the rectangle is seen edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
// Whether a world ray meets the rectangle (either side) in front of its origin; `distance` is
// along the ray.
bool RayHitsRectangle(const RectTransform& rect, const glm::vec3& origin, const glm::vec3& direction, float& distance);
}  // namespace RectUtil

}  // namespace engine::ui
