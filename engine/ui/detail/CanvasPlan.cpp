/*
 * Flattens a canvas's object tree into vectors that can be walked without recursion. Refresh
 * clears and refills them through the recursive Add whenever the structure version differs from
 * the stored one. A node refers to its groups and graphics by a first index and a count, and to
 * its parent by node index. Effects relies on that layout to work out alpha groups in one forward
 * pass.
 */
#include "engine/ui/detail/CanvasPlan.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

void CanvasPlan::Refresh(SceneObject& root) {
    if (version_ == StructureVersion()) return;
    version_ = StructureVersion();
    nodes_.clear();
    rects_.clear();
    groups_.clear();
    graphics_.clear();
    selfControllers_.clear();
    controllers_.clear();
    // An inactive root leaves an empty plan, with no nodes at all.
    if (root.ActiveInHierarchy()) Add(root, -1);
}

void CanvasPlan::Add(SceneObject& object, int parent) {
    // Taken before any child is added; the children store it as their parent index.
    const int index = static_cast<int>(nodes_.size());
    PlanNode node;
    node.object = &object;
    node.parent = parent;
    node.firstGroup = static_cast<uint32_t>(groups_.size());
    node.firstGraphic = static_cast<uint32_t>(graphics_.size());
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!node.rect) node.rect = CachedCast<RectTransform>(c);
        if (auto* g = CachedCast<const CanvasGroup>(c)) groups_.push_back(g);
        if (auto* l = CachedCast<ILayoutController>(c)) controllers_.push_back({c, l});
    }
    // A second pass, because a Graphic may come before the RectTransform in component order, and
    // whether the object has a rectangle is known only after the first.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* g = CachedCast<Graphic>(object.ComponentAt(i)); g && node.rect) graphics_.push_back(g);
    }
    // Counted before descending, since the children append to the same vectors and would stretch
    // this node's ranges.
    node.groupCount = static_cast<uint32_t>(groups_.size()) - node.firstGroup;
    node.graphicCount = static_cast<uint32_t>(graphics_.size()) - node.firstGraphic;
    if (node.rect) rects_.push_back(node.rect);
    nodes_.push_back(node);
    for (Transform* child : object.GetTransform().Children()) {
        if (child->Owner().ActiveInHierarchy()) Add(child->Owner(), index);
    }
    // Size fitters run children first: after the subtree, in component order.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (auto* s = CachedCast<ILayoutSelfController>(c)) selfControllers_.push_back({c, s});
    }
}

void CanvasPlan::Effects(std::vector<CanvasGroup::Effect>& out) const {
    out.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const PlanNode& n = nodes_[i];
        // A parent's index is lower than its children's, so its effect is already in out. The
        // canvas itself, with parent -1, starts from the default effect.
        CanvasGroup::Effect e = n.parent >= 0 ? out[static_cast<size_t>(n.parent)] : CanvasGroup::Effect{};
        for (uint32_t g = 0; g < n.groupCount; ++g) e = CanvasGroup::Apply(e, *groups_[n.firstGroup + g]);
        out[i] = e;
    }
}

}  // namespace engine::ui::detail
