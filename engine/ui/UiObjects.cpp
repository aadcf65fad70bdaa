/*
 * Builds scene objects that carry the components a UI tree needs. Each function has the world
 * create the object, adds its RectTransform ahead of any Canvas, sets it up and returns a
 * reference to the component the caller goes on working with, not to the object.
 */
#include "engine/ui/UiObjects.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Canvas& CreateCanvas(World& world, std::string name) {
    SceneObject& o = world.CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.ApplyScreen();
    return canvas;
}

Canvas& CreateWorldCanvas(World& world, glm::vec2 size, float worldUnitsPerCanvasUnit, Transform* parent,
                          glm::vec3 localPosition, std::string name) {
    SceneObject& o = world.CreateObject(std::move(name), parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalScale(glm::vec3(worldUnitsPerCanvasUnit));
    rt.SetSizeDelta(size);
    return canvas;
}

RectTransform& CreateUiObject(std::string name, RectTransform& parent, glm::vec2 size) {
    // The world is taken from the parent, so the child is created in the same world as the tree it
    // joins.
    World& world = parent.GetWorld();
    SceneObject& o = world.CreateObject(std::move(name), &parent.GetTransform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

}  // namespace engine::ui
