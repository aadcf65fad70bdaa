#pragma once
// Base of everything a canvas draws: colour, a tint multiplied on top (buttons tint their target
// graphic with it, leaving the colour to game code and tweens) and the raycast-target flag that
// makes the graphic's rectangle catch pointer presses.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class Canvas;
class RectTransform;
class UiDrawBuilder;

class Graphic : public Component {
public:
    const engine::Color& GetColor() const { return color_; }
    void SetColor(const engine::Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    const engine::Color& Tint() const { return tint_; }
    void SetTint(const engine::Color& tint) { tint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The rectangle this graphic fills (nullptr when the object has none: nothing is drawn).
    RectTransform* Rect() const;
    // The root canvas above this graphic, or nullptr.
    Canvas* GetCanvas() const;

    // Colour times tint, channels clamped to [0, 1].
    glm::vec4 DrawColor() const;

    // Bakes what the vertices need before any are written (glyphs for text).
    virtual void Prepare(float /*pixelsPerUnit*/) {}
    // Emits the vertices in the local units of Rect().
    virtual void Populate(UiDrawBuilder& builder) const = 0;

private:
    engine::Color color_ = engine::Color::White();
    engine::Color tint_ = engine::Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
