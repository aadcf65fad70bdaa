#pragma once
// Shortcuts for building UI trees in code: a canvas root and UI objects with a rectangle.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// A root object with a Canvas (and its RectTransform).
Canvas& CreateCanvas(World& world, std::string name = "Canvas");
// A child object with a RectTransform of the given size, centred in the parent.
RectTransform& CreateUiObject(std::string name, RectTransform& parent, glm::vec2 size = {100.0f, 100.0f});

}  // namespace engine::ui
