#pragma once
// Shortcuts for building UI trees in code: a canvas root and UI objects with a rectangle.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class RectTransform;

// A root object with a Canvas (and its RectTransform).
Canvas& CreateCanvas(World& world, std::string name = "Canvas");
// A world canvas of `size` canvas units under `parent` (or at the root), at `localPosition`,
// scaled by `worldUnitsPerCanvasUnit` (200x100 at 0.01 is 2 x 1 world units).
Canvas& CreateWorldCanvas(World& world, glm::vec2 size, float worldUnitsPerCanvasUnit, Transform* parent = nullptr,
                          glm::vec3 localPosition = glm::vec3(0.0f), std::string name = "World Canvas");
// A child object with a RectTransform of the given size, centred in the parent.
RectTransform& CreateUiObject(std::string name, RectTransform& parent, glm::vec2 size = {100.0f, 100.0f});

}  // namespace engine::ui
