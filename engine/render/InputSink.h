#pragma once
// Receives pointer and keyboard input from the window. Positions are in drawable pixels with
// the origin at the top-left corner (the UI's space). Pointer id 0 is the mouse (left button);
// touches use 1, 2, ... in the order their fingers went down. Typed text arrives as UTF-8.

#include <string_view>

#include <glm/vec2.hpp>

namespace engine::render {

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnPointerDown(int id, const glm::vec2& position) = 0;
    virtual void OnPointerMove(int id, const glm::vec2& position) = 0;
    virtual void OnPointerUp(int id, const glm::vec2& position) = 0;
    // WASD / arrow keys as a direction (x right, y up), each axis -1..1; sent when it changes.
    virtual void OnKeyDirection(const glm::vec2& /*direction*/) {}
    // Text the keyboard typed (UTF-8, one event's worth: a character or a composed string).
    virtual void OnText(std::string_view /*utf8*/) {}
};

}  // namespace engine::render
