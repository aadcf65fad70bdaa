#pragma once
// What a canvas walks every frame, listed once: its active objects in drawing order (parents
// before children) with their rectangles, alpha groups and graphics, and the layout components
// in the order the layout pass calls them. Rebuilt when the shape of the scenes changed
// (engine::StructureVersion), so a frame of an unchanged canvas looks up no component and
// walks no tree.

#include <cstdint>
#include <vector>

#include "engine/ui/CanvasGroup.h"

namespace engine {
class Component;
class SceneObject;
}

namespace engine::ui {
class Graphic;
class ILayoutController;
class ILayoutSelfController;
class RectTransform;
}

namespace engine::ui::detail {

struct PlanNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;  // null when the object has none
    int parent = -1;                // index of the parent's node; -1 for the canvas itself
    uint32_t firstGroup = 0, groupCount = 0;
    uint32_t firstGraphic = 0, graphicCount = 0;  // graphics that have a rectangle
};

// A layout component and the component it is (whose enabled flag counts).
template <class I>
struct PlanEntry {
    Component* component;
    I* layout;
};

class CanvasPlan {
public:
    // Lists `root`'s subtree again when the scenes changed shape since the last call (or it was
    // never listed).
    void Refresh(SceneObject& root);
    // The structure version the listing was made at.
    uint64_t Version() const { return version_; }

    const std::vector<PlanNode>& Nodes() const { return nodes_; }
    const std::vector<RectTransform*>& Rects() const { return rects_; }
    const std::vector<PlanEntry<ILayoutSelfController>>& SelfControllers() const { return selfControllers_; }
    const std::vector<PlanEntry<ILayoutController>>& Controllers() const { return controllers_; }
    Graphic& GraphicAt(uint32_t index) const { return *graphics_[index]; }
    // The combined alpha-group effect on every node (groups' values change without a change of
    // shape, so this reads them each time).
    void Effects(std::vector<CanvasGroup::Effect>& out) const;

private:
    void Add(SceneObject& object, int parent);

    uint64_t version_ = 0;
    std::vector<PlanNode> nodes_;
    std::vector<RectTransform*> rects_;  // the nodes' rectangles, parents first
    std::vector<const CanvasGroup*> groups_;
    std::vector<Graphic*> graphics_;
    std::vector<PlanEntry<ILayoutSelfController>> selfControllers_;  // children before parents
    std::vector<PlanEntry<ILayoutController>> controllers_;          // parents before children
};

}  // namespace engine::ui::detail
