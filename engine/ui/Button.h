#pragma once
// A clickable button. A click while interactable raises onClick. When it is not interactable the
// click does not raise onClick, but other click handlers on the same object still receive it.
// Designer-set click calls are subscribed to OnClick() by whoever loads them.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return onClick_; }
    // Raises onClick as a click would (when interactable). Listener exceptions reach the caller.
    void Click();

    void OnPointerClick(const PointerEvent& e) override;

private:
    Event<> onClick_;
};

}  // namespace engine::ui
