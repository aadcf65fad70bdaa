#pragma once
// Base of the widgets a pointer operates (buttons, toggles, text fields): the interactable flag,
// which alpha groups can override, and an optional colour tint of a target graphic for the
// normal, pressed and disabled states.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

struct SelectableColors {
    engine::Color normal = engine::Color::White();
    engine::Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, active and enabled, and no enclosing alpha group forbids interaction.
    bool IsInteractable() const;

    // Graphic tinted with the state colours; none means no tint.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const SelectableColors& Colors() const { return colors_; }
    void SetColors(const SelectableColors& c);
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    Handle<Graphic> target_;
    SelectableColors colors_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine::ui
