#pragma once
// Routes pointer input to the UI. Once per frame, in the input phase, it takes the touches of
// Input, hit-tests them against the raycast targets of every canvas (highest sort order first;
// within a canvas the graphic drawn last wins) and sends down, up, click and drag events to the
// handlers on the hit object or its nearest parent with a handler of that kind.
//
// A click reaches every click handler of the pressed object when the pointer is released over
// it; a drag handled by another object (a list scrolling under a button) cancels the click. Exceptions thrown by handlers
// (button listeners included) are caught per handler and logged as errors with the handler's
// object, like every other engine handler; the remaining handlers still run.
//
// One event system per world; adding one installs the UI runtime (UiRuntime::Install).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Graphic;

class EventSystem : public Component {
public:
    // The active event system of the current world, or nullptr.
    static EventSystem* Current();
    static EventSystem* ForWorld(World& world);

    // Screen pixels a pointer must travel before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

    // Topmost raycast target under a screen point across the world's canvases, or nullptr.
    static Graphic* Raycast(World& world, glm::vec2 screenPoint);

    // The pointer is down and currently over a raycast target.
    bool IsPointerOverUi(int pointerId) const;
    bool IsAnyPointerOverUi() const;
    // The current press of this pointer began over a raycast target (false when it is not down).
    bool PressStartedOverUi(int pointerId) const;

    SceneObject* Selected() const;
    // Selecting another object (or none) tells the previous one's deselect handlers.
    void SetSelected(SceneObject* object);

    // Runs this frame's touches through the handlers. The UI runtime calls it after Input::BeginFrame.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Handle<SceneObject> press;  // receiver of the up event
        Handle<SceneObject> click;  // click target while the click is still possible
        Handle<SceneObject> drag;
        bool dragging = false;
        bool startedOverUi = false;
        bool overUi = false;
    };
    PointerState* Find(int id);
    const PointerState* Find(int id) const;

    float dragThreshold_ = 10.0f;
    std::vector<PointerState> pointers_;
    Handle<SceneObject> selected_;
};

}  // namespace engine::ui
