#pragma once
// Pointer events the event system sends to components, and the handler interfaces a component
// implements to receive them. Positions are screen pixels (origin bottom-left, y up).
//
// The event system sends each event to every enabled handler of that kind on the nearest object
// (the hit object, then its parents) that has one. A click goes to the click handlers of the
// object pressed, when the pointer is released over it; non-interactable buttons ignore it but
// the other click handlers on the same object still receive it.

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};          // movement since the previous event of this pointer
    Handle<SceneObject> hitObject;  // topmost raycast target under the pointer, if any
    Handle<SceneObject> pressObject;  // object that received the press, if any
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

// Told when another object becomes the selected one (text fields stop editing).
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
