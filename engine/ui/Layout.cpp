/*
 * Lays out an object tree in two recursive walks, both skipping inactive branches and disabled
 * components. Fitters size themselves from the leaves up, so a parent's fitter measures children
 * that are already fitted; groups then place children from the root down.
 */
#include "engine/ui/Layout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

template <class I>
void ForEachEnabled(SceneObject& o, void (I::*method)()) {
    // The count is read again at each step, so the index stays in range if a call changes the
    // component list.
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled()) continue;
        if (auto* t = CachedCast<I>(c)) (t->*method)();
    }
}

void SelfPass(SceneObject& o) {
    for (Transform* child : o.GetTransform().Children()) {
        if (child->Owner().ActiveInHierarchy()) SelfPass(child->Owner());
    }
    ForEachEnabled<ILayoutSelfController>(o, &ILayoutSelfController::SetLayoutSelf);
}

void ChildrenPass(SceneObject& o) {
    // A group may resize its children, so it runs before the groups inside them divide that space.
    ForEachEnabled<ILayoutController>(o, &ILayoutController::SetLayoutChildren);
    for (Transform* child : o.GetTransform().Children()) {
        if (child->Owner().ActiveInHierarchy()) ChildrenPass(child->Owner());
    }
}

}  // namespace

void Layout::Rebuild(SceneObject& root) {
    if (!root.ActiveInHierarchy()) return;
    SelfPass(root);
    ChildrenPass(root);
}

void Layout::MarkDirty(const Component& component) {
    if (const auto* rt = component.GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

glm::vec2 Layout::PreferredSizeOf(const SceneObject& object) {
    glm::vec2 size(0.0f);
    if (auto* rt = object.GetComponent<RectTransform>()) size = rt->Size();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!c->Enabled()) continue;
        if (auto* e = CachedCast<ILayoutElement>(c)) {
            glm::vec2 p = e->PreferredSize();
            // Each axis falls back alone: a preference of (-1, 30) on a 100x50 rectangle gives
            // (100, 30).
            if (p.x >= 0.0f) size.x = p.x;
            if (p.y >= 0.0f) size.y = p.y;
            break;
        }
    }
    return size;
}

}  // namespace engine::ui
