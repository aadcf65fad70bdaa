#pragma once
// A scene object: name, activation, layer, tag, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// Scene slot of an object that belongs to no loaded scene: templates and their parts.
inline constexpr int kTemplateScene = -2;
// Scene slot of objects that survive scene loads.
inline constexpr int kSurvivingScene = -1;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    std::string LogName() const override { return name_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    World& GetWorld() const { return *world_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs creation/enable (first time) or enable handlers below this object;
    // deactivation runs disable handlers below it and ends the routines of its components.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; out-of-range values are logged and ignored
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Scene slot: a loaded scene's index, kSurvivingScene or kTemplateScene.
    int SceneSlot() const { return sceneSlot_; }
    // True once Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component), PhasesOf<T>());
        return ref;
    }
    // Adds an already made component (factories of the class registry use this).
    Component& AddComponent(std::unique_ptr<Component> component, PhaseMask phases);

    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // First component of type T (or deriving from it, or implementing interface T).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    }
    // Self first, then the parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const;
    // Self first, then the children depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;

private:
    friend class World;
    SceneObject(World& world, std::string name, int sceneSlot);
    void AttachComponent(std::unique_ptr<Component> component, PhaseMask phases);
    template <class F>
    void VisitDepthFirst(F&& f, bool includeInactive) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    int sceneSlot_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world when the object joins a scene
    bool destroyPending_ = false;
    bool destroyRequested_ = false;   // OnDestroyRequested has been sent to its components
    bool batchPending_ = false;       // created but its creation batch has not run yet
    bool dead_ = false;               // destroyed; memory kept until the end of the frame
    size_t worldIndex_ = 0;           // position in the world's ownership list
};

template <class F>
void SceneObject::VisitDepthFirst(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (f(*this)) return;
    for (Transform* child : transform_.Children()) {
        child->Owner().VisitDepthFirst(f, includeInactive);
    }
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        const SceneObject& o = t->Owner();
        if (!includeInactive && !o.activeInHierarchy_) continue;
        if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    VisitDepthFirst(
        [&](const SceneObject& o) {
            if (!result) result = o.GetComponent<T>();
            return result != nullptr;
        },
        includeInactive);
    return result;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    VisitDepthFirst(
        [&](const SceneObject& o) {
            o.GetComponents(out);
            return false;
        },
        includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
