#pragma once
// Interfaces of the layout pass a canvas runs before hit tests and drawing (Canvas::UpdateLayout):
//   1. ILayoutSelfController (size fitters) on every active object, children before parents;
//   2. ILayoutController (layout groups, safe areas) on every active object, parents before children.
// ILayoutElement tells groups and fitters the size an element would like.

#include <glm/vec2.hpp>

namespace engine {
class Component;
class SceneObject;
}

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Preferred size in canvas units; negative on an axis means "no preference".
    virtual glm::vec2 PreferredSize() const = 0;
};

class ILayoutSelfController {
public:
    virtual ~ILayoutSelfController() = default;
    virtual void SetLayoutSelf() = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutChildren() = 0;
};

namespace Layout {
// Runs both passes over the active subtree of `root`.
void Rebuild(SceneObject& root);
// The preferred size of an object's element (its first enabled ILayoutElement), or its current
// rectangle size when it has none or no preference on an axis.
glm::vec2 PreferredSizeOf(const SceneObject& object);
// A layout input on the component's object changed (a preferred size, a layout setting): the
// root canvas above lays out again.
void MarkDirty(const Component& component);
}  // namespace Layout

}  // namespace engine::ui
