#pragma once
// Copies of live object trees. A copy is made by writing the original's current state to the
// scene format and reading it into new objects: references inside the copied tree point at the
// copy's own objects, references to anything outside stay as they are. The copy's creation (and
// enable, when active) runs inside the call; its start runs before its first frame.
//
// The root copy is named "<name> (Clone)" and goes under `parent` (into the parent's scene slot),
// or at the root of the world's active scene slot. `position` and `rotation`, when given, are
// world values for the copy's root.

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

class Template;
class TemplateRef;

struct Placement {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
};

// Nullptr (with a logged error) when the original cannot be copied.
SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr, const Placement& placement = {});
SceneObject* Instantiate(const Template& templ, Transform* parent = nullptr, const Placement& placement = {});
SceneObject* Instantiate(const TemplateRef& templ, Transform* parent = nullptr, const Placement& placement = {});
SceneObject* Instantiate(const Template& templ, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);

// Copies the object of a component and returns the copy's matching component.
template <class T>
T* Instantiate(T& component, Transform* parent = nullptr, const Placement& placement = {})
    requires std::is_base_of_v<Component, T>
{
    SceneObject& object = component.GetObject();
    size_t index = 0;
    while (index < object.ComponentCount() && object.ComponentAt(index) != &component) ++index;
    SceneObject* copy = Instantiate(object, parent, placement);
    return copy ? dynamic_cast<T*>(copy->ComponentAt(index)) : nullptr;
}

}  // namespace engine
