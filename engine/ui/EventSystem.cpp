/*
 * Hit-tests touches against UI graphics and turns them into down, up, click and drag calls on
 * components. Process lays out the root canvases first, so that the tests meet current rectangles,
 * then takes each touch through Raycast and finds its receivers by climbing from the hit object.
 * What a press found is kept in a PointerState until the touch ends, so later frames still address
 * the objects that were pressed. Enabled systems are listed in a process-wide registry, which
 * ForWorld searches.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"
#include "engine/ui/detail/CanvasPlan.h"

namespace engine::ui {
namespace {

// Holds systems of all worlds in the order they were enabled. A handle can go null, so readers
// check each one.
std::vector<Handle<EventSystem>>& Registry() {
    static std::vector<Handle<EventSystem>> list;
    return list;
}

template <class I>
bool HasHandler(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        // A disabled handler does not count, so HandlerObject climbs past it to the next parent.
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) return true;
    }
    return false;
}

// The hit object or its nearest parent with an enabled handler of kind I.
template <class I>
SceneObject* HandlerObject(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<I>(t->Owner())) return &t->Owner();
    }
    return nullptr;
}

// Calls every enabled handler of kind I on the object, each guarded on its own.
template <class I, class Call>
void Send(SceneObject* object, Call call) {
    if (!object) return;
    World& world = object->GetWorld();
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        // Tested just before each call, so a handler that an earlier one in this loop disabled is
        // skipped.
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c)) world.Guard(c, [&] { call(*handler); });
    }
}

SceneObject* ObjectOf(Graphic* g) { return g ? &g->GetObject() : nullptr; }

}  // namespace

EventSystem* EventSystem::ForWorld(World& world) {
    for (const Handle<EventSystem>& h : Registry()) {
        EventSystem* es = h.Get();
        // When a world has several enabled systems, the one enabled first wins.
        if (es && &es->GetWorld() == &world && es->IsActiveAndEnabled()) return es;
    }
    return nullptr;
}

EventSystem* EventSystem::Current() { return World::HasCurrent() ? ForWorld(World::Current()) : nullptr; }

void EventSystem::OnEnable() {
    auto& r = Registry();
    std::erase_if(r, [](const Handle<EventSystem>& h) { return !h; });
    r.push_back(Handle<EventSystem>(this));
    UiRuntime::Install(GetWorld());
}

void EventSystem::OnDisable() {
    std::erase_if(Registry(), [this](const Handle<EventSystem>& h) { return !h || h == this; });
    // Presses in progress are dropped without up or end-drag events. A finger still down after
    // re-enabling is ignored until it begins a new press, because Process finds no state for it.
    pointers_.clear();
}

namespace {

// Visits the enabled raycast targets of a canvas in drawing order, skipping objects whose alpha
// groups block raycasts.
template <class F>
void ForEachTarget(const detail::CanvasPlan& plan, F&& f) {
    static thread_local std::vector<CanvasGroup::Effect> effects;  // kept: a raycast allocates nothing
    // Fills one effect per plan node, in the same order, so index i below serves both lists.
    plan.Effects(effects);
    const std::vector<detail::PlanNode>& nodes = plan.Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const detail::PlanNode& n = nodes[i];
        if (n.graphicCount == 0 || !effects[i].blocksRaycasts) continue;
        for (uint32_t k = 0; k < n.graphicCount; ++k) {
            Graphic& g = plan.GraphicAt(n.firstGraphic + k);
            if (g.Enabled() && g.RaycastTarget()) f(g, *n.rect);
        }
    }
}

}  // namespace

Graphic* EventSystem::Raycast(World& world, glm::vec2 screenPoint) {
    static thread_local std::vector<Canvas*> canvases;  // kept: a raycast allocates nothing
    // The list comes in ascending sort order, so the overlay pass reads it backwards and the world
    // pass forwards.
    Canvas::RootCanvases(world, canvases);
    // Overlay canvases lie over the world: they are asked first, topmost first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->IsWorldCanvas()) continue;
        Graphic* hit = nullptr;
        ForEachTarget((*it)->Plan(), [&](Graphic& g, const RectTransform& rt) {
            // The loop does not stop at the first match: targets arrive in drawing order, so a
            // later match overwrites an earlier one and the graphic on top remains.
            if (RectUtil::RectangleContainsScreenPoint(rt, screenPoint)) hit = &g;
        });
        if (hit) return hit;
    }
    // Then world canvases that receive taps: the nearest graphic along the camera's ray.
    Canvas::WorldRayFunction ray = Canvas::GetWorldRayFunction();
    glm::vec3 origin, direction;
    bool haveRay = false, askedRay = false;
    Graphic* nearest = nullptr;
    float nearestDistance = 0.0f;
    // Distances are compared across canvases too. An equal distance replaces the earlier hit, so
    // hits at 3.0, 2.5 and 2.5 keep the third, and on a tie between canvases the higher sort order
    // wins.
    for (Canvas* c : canvases) {
        if (!c->IsWorldCanvas() || !c->ReceivesTaps()) continue;
        // The camera is asked at most once per raycast, and only when some world canvas receives
        // taps. The origin and direction are read only if that call succeeded.
        if (!askedRay) {
            askedRay = true;
            haveRay = ray && ray(world, screenPoint, origin, direction);
        }
        if (!haveRay) break;
        ForEachTarget(c->Plan(), [&](Graphic& g, const RectTransform& rt) {
            float d = 0.0f;
            // Later graphics draw over earlier ones of the same canvas at the same distance.
            if (RectUtil::RayHitsRectangle(rt, origin, direction, d) && (!nearest || d <= nearestDistance)) {
                nearest = &g;
                nearestDistance = d;
            }
        });
    }
    return nearest;
}

EventSystem::PointerState* EventSystem::Find(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const EventSystem::PointerState* EventSystem::Find(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

SceneObject* EventSystem::Selected() const { return selected_.Get(); }

bool EventSystem::IsPointerOverUi(int pointerId) const {
    const PointerState* p = Find(pointerId);
    return p && p->overUi;
}

bool EventSystem::IsAnyPointerOverUi() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return p.overUi; });
}

bool EventSystem::PressStartedOverUi(int pointerId) const {
    const PointerState* p = Find(pointerId);
    return p && p->startedOverUi;
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* previous = selected_.Get();
    if (previous == object) return;
    // Stored before the deselect handlers run, so a handler that reads Selected sees the new
    // object. If the previous object is gone, its handle gives null and Send does nothing.
    selected_ = object;
    Send<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Process() {
    World& world = GetWorld();
    static thread_local std::vector<Canvas*> canvases;  // kept: a frame's processing allocates nothing
    Canvas::RootCanvases(world, canvases);
    // Must come before the raycasts below, or touches would be tested against rectangles from
    // before this frame's changes.
    for (Canvas* c : canvases) c->UpdateLayout();

    // Forget pointers whose touch vanished without an end (input reset).
    std::erase_if(pointers_, [](const PointerState& p) {
        Touch t;
        return !Input::FindTouch(p.id, t);
    });

    int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        // Needed in every phase: the hit sets the over-UI state while the pointer moves and
        // decides at release whether the click counts.
        SceneObject* hit = ObjectOf(Raycast(world, touch.position));
        PointerEvent e;
        e.pointerId = touch.id;
        e.position = touch.position;
        e.hitObject = hit;

        if (touch.phase == TouchPhase::Began) {
            pointers_.push_back(PointerState{});
            PointerState& p = pointers_.back();
            p.id = touch.id;
            p.pressPosition = p.lastPosition = touch.position;
            p.startedOverUi = p.overUi = hit != nullptr;
            SceneObject* down = HandlerObject<IPointerDownHandler>(hit);
            SceneObject* click = HandlerObject<IPointerClickHandler>(hit);
            // Without a down handler the click target stands in, so events still name a pressed
            // object and that object gets the up event.
            p.press = down ? down : click;
            p.click = click;
            p.drag = HandlerObject<IDragHandler>(hit);
            // Done before the down handlers run, so one of them can select afresh. Pressing the
            // selected object's own click target keeps the selection.
            if (selected_.Get() && selected_.Get() != click) SetSelected(nullptr);
            e.pressPosition = touch.position;
            e.pressObject = p.press;
            Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
            continue;
        }

        PointerState* p = Find(touch.id);
        // A touch whose beginning was not recorded here has no press to continue, so it is ignored
        // until it ends.
        if (!p) continue;
        p->overUi = hit != nullptr;
        e.pressPosition = p->pressPosition;
        e.delta = touch.position - p->lastPosition;
        p->lastPosition = touch.position;
        e.pressObject = p->press;

        if (e.delta != glm::vec2(0.0f)) {
            SceneObject* drag = p->drag.Get();
            // The distance is measured from the press point, not from the last frame, so slow
            // movement adds up: at a threshold of 10, steps of 4 pixels in one direction start the
            // drag on the third frame, at 12.
            if (!p->dragging && drag && glm::length(touch.position - p->pressPosition) >= dragThreshold_) {
                p->dragging = true;
                e.dragging = true;
                Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
                // Dragging something else than what was pressed (a list scrolling under a
                // button) releases the press and cancels the click.
                if (p->press.Get() && p->press.Get() != drag) {
                    Send<IPointerUpHandler>(p->press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                    p->press.Reset();
                }
                // An object that handles both drags and clicks keeps its click, so releasing over
                // it after a drag still clicks it.
                if (p->click.Get() != drag) p->click.Reset();
            }
            // Not an else branch: the frame that begins a drag also sends its first drag event,
            // with that frame's delta.
            if (p->dragging) {
                e.dragging = true;
                Send<IDragHandler>(p->drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
            }
        }

        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // The state is copied and the pointer removed before any handler runs, so handlers
            // that query this pointer already see it as up, and changes to the pointer list cannot
            // disturb the events still to be sent.
            PointerState state = *p;
            std::erase_if(pointers_, [&](const PointerState& s) { return s.id == touch.id; });
            e.dragging = state.dragging;
            Send<IPointerUpHandler>(state.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            SceneObject* click = state.click.Get();
            // The climb is repeated from the release hit, so pressing a button's label and
            // releasing on its background still counts when both lead to the same click handler. A
            // canceled touch gets the up event but no click.
            if (touch.phase == TouchPhase::Ended && click && HandlerObject<IPointerClickHandler>(hit) == click) {
                Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
            }
            // Comes after up and click, and is sent for canceled touches too, so a drag that began
            // is also closed.
            if (state.dragging) Send<IEndDragHandler>(state.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    }
}

}  // namespace engine::ui
