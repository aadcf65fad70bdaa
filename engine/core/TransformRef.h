#pragma once
// A checked reference to a transform: it reads as absent once the transform's object is gone.
// Transforms are part of their scene object, so the reference holds the object's handle.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}                           // NOLINT
    TransformRef(Transform& t) : object_(t.Owner()) {}        // NOLINT
    TransformRef(Transform* t) { if (t) object_ = t->Owner(); }  // NOLINT

    Transform* Get() const {
        SceneObject* o = object_.Get();
        return o ? &o->GetTransform() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    Transform* operator->() const { return &Checked(); }
    Transform& operator*() const { return Checked(); }
    const Handle<SceneObject>& ObjectHandle() const { return object_; }
    bool operator==(const TransformRef& other) const { return object_ == other.object_; }

private:
    Transform& Checked() const { return object_->GetTransform(); }
    Handle<SceneObject> object_;
};

}  // namespace engine
