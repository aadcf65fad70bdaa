#pragma once
// Where a pointer marks the goal: the world target with the arrow's offset above it, which
// pointers to draw, an optional text with the arrow and whether the arrow follows a moving target;
// and the screen-space variant, a UI rectangle with an offset in fractions of its size.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/ui/RectTransform.h"

namespace barkeep {

enum class PointerFlags : std::int32_t { Arrow = 1, Path = 2, Both = 3 };

struct AttentionPointerSettings {
    engine::TransformRef TargetTransform;
    glm::vec3 PointerOffset{0.0f, 2.0f, 0.0f};
    PointerFlags Pointer = PointerFlags::Both;
    std::string Text;
    bool Follow = true;

    bool DrawArrow() const { return (static_cast<int>(Pointer) & 1) != 0; }
    bool DrawPath() const { return (static_cast<int>(Pointer) & 2) != 0; }
};

struct UI_AttentionPointerSettings {
    engine::Handle<engine::ui::RectTransform> TargetTransform;
    glm::vec2 PointerOffset{0.0f};
};

}  // namespace barkeep
