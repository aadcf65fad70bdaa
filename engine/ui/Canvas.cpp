/*
 * Lays out UI canvases and turns their graphics into draw commands. Enabled canvases register in a
 * shared list, from which BuildAllDrawLists picks the root canvases of one world. Each root then
 * goes through layout, text preparation and emission, in that order, because emission reads the
 * transforms that layout wrote and the glyphs that preparation baked. The canvas plan, refreshed
 * before it is walked, supplies the rectangles, layout controllers and graphics. Overlay canvases
 * are emitted against the screen, world canvases with a placement and a draw record of their own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/detail/CanvasPlan.h"

namespace engine::ui {
namespace {

struct Registered {
    Handle<Canvas> canvas;
};
// Holds the enabled canvases in the order they were enabled. Being a function static, the list is
// built on first use, whatever order other statics are set up in.
std::vector<Registered>& Registry() {
    static std::vector<Registered> list;
    return list;
}

Canvas::WorldRayFunction& WorldRay() {
    static Canvas::WorldRayFunction function = nullptr;
    return function;
}

// Pixels per unit of a graphic: its scale relative to the world canvas (one texel per canvas
// unit), or its screen scale on an overlay canvas.
float PixelsPerUnit(const glm::mat4& toCanvas, const SceneObject& o) {
    // The length of the matrix's first column is the scale along x. On an overlay canvas scaled by
    // 2, a graphic scaled by 1.5 gets 3 pixels per unit.
    return glm::length(glm::vec3((toCanvas * o.GetTransform().LocalToWorldMatrix())[0]));
}

// Visits the enabled graphics of a canvas in drawing order with their object, skipping objects
// its alpha groups hide.
template <class F>
void ForEachVisibleGraphic(const detail::CanvasPlan& plan, F&& f) {
    static thread_local std::vector<CanvasGroup::Effect> effects;  // kept: a frame allocates nothing
    // Fills one effect per node, so effects[i] belongs to nodes[i]. Both are held across the calls
    // to f, which must therefore not rebuild the plan.
    plan.Effects(effects);
    const std::vector<detail::PlanNode>& nodes = plan.Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const detail::PlanNode& n = nodes[i];
        if (n.graphicCount == 0 || effects[i].alpha <= 0.0f) continue;
        for (uint32_t k = 0; k < n.graphicCount; ++k) {
            Graphic& g = plan.GraphicAt(n.firstGraphic + k);
            if (g.Enabled()) f(*n.object, g, effects[i]);
        }
    }
}

}  // namespace

void Canvas::SetReferenceHeight(float height) {
    // The negated test rejects NaN as well as zero and negatives. The old height stays, so
    // ScaleFactor does not divide by zero.
    if (!(height > 0.0f)) {
        Log::Error("Canvas::SetReferenceHeight: the reference height must be positive", this);
        return;
    }
    referenceHeight_ = height;
}

void Canvas::SetConstantScaleFactor(float scale) {
    if (!(scale > 0.0f)) {
        Log::Error("Canvas::SetConstantScaleFactor: the scale factor must be positive", this);
        return;
    }
    constantScale_ = scale;
}

// Pixels per canvas unit. With a reference height of 540, a screen 1080 pixels high gives 2.
float Canvas::ScaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantScale) return constantScale_;
    return Screen::Height() / referenceHeight_;
}

void Canvas::SetWorldRayFunction(WorldRayFunction function) { WorldRay() = function; }
Canvas::WorldRayFunction Canvas::GetWorldRayFunction() { return WorldRay(); }

PixelRect Canvas::PixelRectangle() const { return {{0.0f, 0.0f}, Screen::Size()}; }

Canvas::Canvas() : plan_(std::make_unique<detail::CanvasPlan>()) {}
Canvas::~Canvas() = default;

// A canvas is a root when no ancestor has a Canvas. The walk up the parents is repeated only after
// the structure version changes, so asking several times per frame stays cheap.
bool Canvas::IsRootCanvas() const {
    if (rootCacheVersion_ != StructureVersion()) {
        rootCache_ = true;
        for (const Transform* t = GetTransform().Parent(); t && rootCache_; t = t->Parent())
            if (t->Owner().GetComponent<Canvas>()) rootCache_ = false;
        rootCacheVersion_ = StructureVersion();
    }
    return rootCache_;
}

RectTransform* Canvas::Rect() const { return GetComponent<RectTransform>(); }

void Canvas::OnCreate() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { Registry().push_back({Handle<Canvas>(this)}); }

void Canvas::OnDisable() {
    auto& r = Registry();
    // Also sweeps out entries whose handle has become empty.
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Registered& e) { return e.canvas == this || !e.canvas; }),
            r.end());
}

void Canvas::OnLateUpdate() { UpdateLayout(); }

// Fits a root overlay canvas to the screen by overwriting its rectangle, scale and rotation, so
// values set on those by hand do not last past the next layout update.
void Canvas::ApplyScreen() {
    RectTransform* rt = Rect();
    if (!rt || !IsRootCanvas()) return;
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        // The transform places a world canvas: its rectangle follows it and keeps its size.
        rt->anchoredPosition_ = glm::vec2(GetTransform().LocalPosition());
        rt->hasWritten_ = false;
        return;
    }
    float scale = ScaleFactor();
    glm::vec2 screen = Screen::Size();
    rt->anchorMin_ = glm::vec2(0.0f);
    rt->anchorMax_ = glm::vec2(0.0f);
    rt->pivot_ = glm::vec2(0.5f);
    // The size is in canvas units and the transform's scale brings it back to pixels: 1920 x 1080
    // at scale 2 becomes 960 x 540. With zero anchors and a centred pivot, half the screen size is
    // the canvas's middle.
    rt->sizeDelta_ = screen / scale;
    rt->anchoredPosition_ = screen * 0.5f;
    rt->hasWritten_ = false;  // the canvas drives its own position
    Transform& t = GetTransform();
    // Scale and rotation are written only when they differ, so an unchanged canvas does not touch
    // them each frame.
    if (t.LocalScale() != glm::vec3(scale, scale, 1.0f)) t.SetLocalScale({scale, scale, 1.0f});
    if (t.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rt->WriteTransform();
}

// Cheap to call repeatedly: the layout pass runs only when something it depends on has changed
// since the last one. A nested canvas passes the call to its root, which lays out the whole tree.
void Canvas::UpdateLayout() {
    if (!GetObject().ActiveInHierarchy()) return;
    if (!IsRootCanvas()) {
        if (RectTransform* rt = Rect())
            if (Canvas* root = rt->RootCanvas(); root && root != this) root->UpdateLayout();
        return;
    }
    ApplyScreen();
    plan_->Refresh(GetObject());
    // Each input is compared with the value stored at the last pass: structure, screen size, scale
    // and safe area. A new input to layout needs the same treatment, or changing it would not
    // start a pass.
    bool full = layoutDirty_ || plan_->Version() != laidStructure_;
    const glm::vec2 screen = Screen::Size();
    const float scale = ScaleFactor();
    const PixelRect safe = Screen::SafeArea();
    full = full || screen != laidScreen_ || scale != laidScale_ || safe.min != laidSafeArea_.min ||
           safe.max != laidSafeArea_.max;
    const std::vector<RectTransform*>& rects = plan_->Rects();
    // Looks for a rectangle moved by something other than layout, and stops at the first. Skipped
    // when a pass is already due.
    for (size_t i = 0; i < rects.size() && !full; ++i) full = rects[i]->MovedOutside();
    if (!full) return;
    // Cleared first: setters called by the pass mark it again when they change a value.
    layoutDirty_ = false;
    laidStructure_ = plan_->Version();
    laidScreen_ = screen;
    laidScale_ = scale;
    laidSafeArea_ = safe;
    ++layoutPasses_;
    // Components that size themselves run before those that arrange children, and rectangles are
    // refreshed last, once both have set their values.
    for (const auto& e : plan_->SelfControllers())
        if (e.component->Enabled()) e.layout->SetLayoutSelf();
    for (const auto& e : plan_->Controllers())
        if (e.component->Enabled()) e.layout->SetLayoutChildren();
    // Parents first, so each rectangle reads its parent's final size.
    for (RectTransform* rt : rects) rt->RefreshSelf();
}

const detail::CanvasPlan& Canvas::Plan() {
    plan_->Refresh(GetObject());
    return *plan_;
}

// Tells each visible graphic its pixel density before anything is emitted. For a world canvas the
// inverse matrix cancels the canvas's own scale, so resizing it in the world does not change the
// density asked for.
void Canvas::PrepareText() {
    glm::mat4 toCanvas(1.0f);
    if (IsWorldCanvas()) toCanvas = glm::inverse(GetTransform().LocalToWorldMatrix());
    plan_->Refresh(GetObject());
    ForEachVisibleGraphic(*plan_, [&](SceneObject& o, Graphic& g, const CanvasGroup::Effect&) {
        g.Prepare(PixelsPerUnit(toCanvas, o));
    });
}

void Canvas::EmitWorld(UiDrawList& list) {
    const Transform& t = GetTransform();
    glm::mat4 toWorld = t.LocalToWorldMatrix();
    UiWorldPlacement placement;
    placement.anchor = t.Position();
    placement.toCanvas = glm::inverse(toWorld);
    placement.billboard = billboard_;
    // Maps a world point to its offset from the anchor. A billboard goes through canvas space and
    // reapplies only the scale, which drops the canvas's own rotation; otherwise subtracting the
    // anchor is enough.
    placement.toOffset = billboard_ ? glm::scale(glm::mat4(1.0f), t.LossyScale()) * placement.toCanvas
                                    : glm::translate(glm::mat4(1.0f), -placement.anchor);
    UiWorldCanvasDraw draw;
    draw.position = placement.anchor;
    draw.sortOrder = sortOrder_;
    draw.layer = GetObject().Layer();
    draw.depthTest = depthTest_;
    // The canvas owns a run of the shared command list, marked by its size before and after the
    // graphics are added: 10 before and 14 after give first 10, count 4. Nothing else may append
    // in between. A canvas that produced no commands gets no record.
    draw.firstCommand = static_cast<uint32_t>(list.world.commands.size());
    UiDrawBuilder builder(list, placement);
    plan_->Refresh(GetObject());
    ForEachVisibleGraphic(*plan_, [&](SceneObject& o, Graphic& g, const CanvasGroup::Effect& effect) {
        builder.Begin(o.GetTransform().LocalToWorldMatrix(), effect.alpha);
        g.Populate(builder);
    });
    draw.commandCount = static_cast<uint32_t>(list.world.commands.size()) - draw.firstCommand;
    if (draw.commandCount > 0) list.world.canvases.push_back(draw);
    list.font = &Fonts::Atlas().Image();
}

void Canvas::Emit(UiDrawList& list) {
    UiDrawBuilder builder(list, Screen::Height());
    plan_->Refresh(GetObject());
    ForEachVisibleGraphic(*plan_, [&](SceneObject& o, Graphic& g, const CanvasGroup::Effect& effect) {
        builder.Begin(o.GetTransform().LocalToWorldMatrix(), effect.alpha);
        g.Populate(builder);
    });
    list.font = &Fonts::Atlas().Image();
    list.screenSize = Screen::Size();
}

// Builds one canvas by itself. Unlike BuildAllDrawLists it does not clear the list first, so that
// is up to the caller.
void Canvas::BuildDrawList(UiDrawList& list) {
    UpdateLayout();
    PrepareText();
    if (IsWorldCanvas())
        EmitWorld(list);
    else
        Emit(list);
}

// Collects the active root canvases of one world, lowest sort order first. Canvases with equal
// orders stay in the order they were enabled.
void Canvas::RootCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (const Registered& e : Registry()) {
        Canvas* c = e.canvas.Get();
        if (!c || &c->GetWorld() != &world || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        out.push_back(c);
    }
    // Stable insertion sort by sort order: a handful of canvases, and no scratch buffer to
    // allocate every frame (std::stable_sort takes one).
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps equal canvases in place: orders 2, 0, 2 become 0, 2, 2 with
        // the first 2 still ahead of the other.
        for (; j > 0 && out[j - 1]->SortOrder() > c->SortOrder(); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

void Canvas::BuildAllDrawLists(World& world, UiDrawList& list) {
    list.Clear();
    // Set here as well as in the emit functions, so the list has a font image and screen size even
    // when no canvas is drawn.
    list.font = &Fonts::Atlas().Image();
    list.screenSize = Screen::Size();
    static thread_local std::vector<Canvas*> canvases;  // kept: a frame's build allocates nothing
    RootCanvases(world, canvases);
    // Bake every glyph first: the atlas may grow, and texture coordinates depend on its size.
    for (Canvas* c : canvases) {
        c->UpdateLayout();
        c->PrepareText();
    }
    for (Canvas* c : canvases) {
        if (c->IsWorldCanvas())
            c->EmitWorld(list);
        else
            c->Emit(list);
    }
}

}  // namespace engine::ui
