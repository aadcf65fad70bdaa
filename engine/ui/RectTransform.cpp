/*
 * Keeps the anchor-based description of a rectangle and the local position of its Transform in
 * step. A query walks up to the topmost rectangle, then refreshes downward: each level adopts a
 * move made through the Transform, then writes its pivot position back. Setters refresh first,
 * store the new value and write again. The Raw helpers compute from stored values without
 * refreshing, so the refresh itself can use them without recursing forever. Const queries
 * therefore change the Transform and the cached state.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

glm::vec2 RawSizeOf(const RectTransform& r);

glm::vec2 ParentRawSize(const RectTransform& r) {
    const RectTransform* p = r.ParentRect();
    return p ? RawSizeOf(*p) : glm::vec2(0.0f);
}

glm::vec2 RawSizeOf(const RectTransform& r) {
    // A parent 800 wide with anchors 0.25 to 0.75 and a size delta of -20 gives 800 * 0.5 - 20 =
    // 380. Without a parent rectangle the size is the delta alone.
    return ParentRawSize(r) * (r.AnchorMax() - r.AnchorMin()) + r.SizeDelta();
}

UiRect RawRectOf(const RectTransform& r) {
    glm::vec2 size = RawSizeOf(r);
    glm::vec2 pivot = r.Pivot();
    // The pivot is the local origin: a 200x100 rectangle with pivot (0.5, 0) starts at (-100, 0).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Parents are refreshed before children, because a child's anchor reference is computed from its
// parent's rectangle. The chain ends at the first object whose direct parent has no RectTransform;
// a canvas there applies the screen before anything below is computed.
void ResolveUp(const RectTransform& r, void (*refresh)(const RectTransform&)) {
    if (const RectTransform* parent = r.ParentRect()) {
        ResolveUp(*parent, refresh);
    } else if (Canvas* canvas = r.GetComponent<Canvas>()) {
        canvas->ApplyScreen();
    }
    refresh(r);
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    // A null parent is cached as well, so a top rectangle doesn't repeat the lookup until the
    // structure changes.
    if (parentCacheVersion_ != StructureVersion()) {
        const Transform* parent = GetTransform().Parent();
        parentCache_ = parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
        parentCacheVersion_ = StructureVersion();
    }
    return parentCache_;
}

Canvas* RectTransform::RootCanvas() const {
    if (canvasCacheVersion_ != StructureVersion()) {
        canvasCache_ = nullptr;
        for (const Transform* t = &GetTransform(); t; t = t->Parent())
            if (Canvas* c = t->Owner().GetComponent<Canvas>()) canvasCache_ = c;
        canvasCacheVersion_ = StructureVersion();
    }
    return canvasCache_;
}

void RectTransform::MarkLayoutDirty() const {
    if (Canvas* canvas = RootCanvas()) canvas->MarkLayoutDirty();
}

bool RectTransform::MovedOutside() const {
    const glm::vec3& local = GetTransform().LocalPosition();
    // Exact comparison works because written_ holds the very floats last written. A change in z
    // alone is no move, and before the first write nothing counts as one, so the initial local xy
    // is replaced by the anchored result.
    return hasWritten_ && (local.x != written_.x || local.y != written_.y);
}

glm::vec2 RectTransform::ParentSize() const {
    Resolve();
    return ParentRawSize(*this);
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    UiRect pr = RawRectOf(*parent);
    // Between spread anchors the pivot picks the point: a parent 400 wide with a centred pivot
    // starts at -200, so anchors 0 to 1 and pivot 0.25 give -200 + 400 * 0.25 = -100.
    return pr.Min() + pr.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::WriteTransform() const {
    Transform& t = GetTransform();
    glm::vec3 local = t.LocalPosition();
    glm::vec2 p = AnchorReference() + anchoredPosition_;
    // Writes only on a real difference and keeps z, which belongs to whoever set it on the
    // Transform.
    if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
    written_ = p;
    hasWritten_ = true;
}

void RectTransform::RefreshSelf() const {
    if (MovedOutside()) {
        // Moved through the Transform (a tween, SetParent keeping the world position): adopt it.
        const glm::vec3& local = GetTransform().LocalPosition();
        // Inverts the sum in WriteTransform, so the write that follows leaves the element where it
        // was moved.
        anchoredPosition_ = glm::vec2(local.x, local.y) - AnchorReference();
        MarkLayoutDirty();  // a layout group or fitter may place it again
    }
    WriteTransform();
}

void RectTransform::Resolve() const {
    ResolveUp(*this, [](const RectTransform& r) { r.RefreshSelf(); });
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Resolve();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Adopts an outside move while the old anchors still apply; without this, WriteTransform would
    // overwrite the move and lose it. The other setters that call Resolve first depend on the same
    // order.
    Resolve();
    if (v != anchorMin_) MarkLayoutDirty();
    anchorMin_ = v;
    WriteTransform();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Resolve();
    if (v != anchorMax_) MarkLayoutDirty();
    anchorMax_ = v;
    WriteTransform();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Resolve();
    // Compared before storing, so a layout group that sets the same anchors every pass doesn't
    // request another pass.
    if (min != anchorMin_ || max != anchorMax_) MarkLayoutDirty();
    anchorMin_ = min;
    anchorMax_ = max;
    WriteTransform();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Resolve();
    if (v != pivot_) MarkLayoutDirty();
    pivot_ = v;
    WriteTransform();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Only the parents are refreshed: this element's own outside move is about to be replaced, so
    // reading it back would be wasted.
    if (const RectTransform* parent = ParentRect()) parent->Resolve();
    if (v != anchoredPosition_) MarkLayoutDirty();
    anchoredPosition_ = v;
    WriteTransform();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    Resolve();
    if (v != sizeDelta_) MarkLayoutDirty();
    sizeDelta_ = v;
    WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Resolve();
    int i = static_cast<int>(axis);
    glm::vec2 parent = ParentRawSize(*this);
    // For a parent 800 wide, anchors 0 to 0.5 and a wanted size of 300, the delta is 300 - 400 =
    // -100.
    const float delta = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
    if (delta != sizeDelta_[i]) MarkLayoutDirty();
    sizeDelta_[i] = delta;
    WriteTransform();
}

UiRect RectTransform::Rect() const {
    Resolve();
    return RawRectOf(*this);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Resolve();
    UiRect r = RawRectOf(*this);
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

UiRect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    // All four corners are compared because rotation or negative scale can put any of them at an
    // extreme.
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec3 RectTransform::WorldPosition() const {
    Resolve();
    return GetTransform().Position();
}

void RectTransform::SetWorldPosition(const glm::vec3& world) {
    // Parents must be current before the world position is converted to a local one. RefreshSelf
    // afterwards sees the new local position as an outside move, which updates the anchored
    // position and marks the layout.
    Resolve();
    GetTransform().SetPosition(world);
    RefreshSelf();
}

namespace RectUtil {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec3& world) {
    rect.Resolve();
    const Transform& t = rect.GetTransform();
    // Overlay canvases look straight down the z axis: intersect that ray with the rectangle's plane.
    glm::vec3 normal = t.TransformDirection({0.0f, 0.0f, 1.0f});
    glm::vec3 origin(screenPoint, 0.0f);
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    float denom = glm::dot(dir, normal);
    // A plane almost parallel to the view has no usable crossing, and dividing would blow up;
    // `world` is left untouched then.
    if (std::fabs(denom) < 1e-6f) return false;
    // The distance may be negative: a rectangle on either side of z = 0 is still found, unlike in
    // RayHitsRectangle.
    float dist = glm::dot(t.Position() - origin, normal) / denom;
    world = origin + dir * dist;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    glm::vec3 p = rect.GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    // Tested in local space, so rotated and scaled rectangles work; points exactly on an edge
    // count as inside.
    return RawRectOf(rect).Contains(local);
}

bool RayHitsRectangle(const RectTransform& rect, const glm::vec3& origin, const glm::vec3& direction,
                      float& distance) {
    rect.Resolve();
    const Transform& t = rect.GetTransform();
    glm::vec3 normal = t.TransformDirection({0.0f, 0.0f, 1.0f});
    float denom = glm::dot(direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    float d = glm::dot(t.Position() - origin, normal) / denom;
    // Rejects planes behind the origin, and NaN as well because the test is negated.
    if (!(d >= 0.0f)) return false;
    glm::vec3 p = t.InverseTransformPoint(origin + direction * d);
    if (!RawRectOf(rect).Contains({p.x, p.y})) return false;
    // Measured in lengths of `direction`, so it is a world distance only for a unit vector:
    // direction (0, 0, 2) and a facing plane 10 away give 5. It is written only on a hit.
    distance = d;
    return true;
}

}  // namespace RectUtil

}  // namespace engine::ui
