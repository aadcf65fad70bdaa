#pragma once
// Checked references between objects. A handle never dangles: once its object is
// deleted (at the end of the frame it was destroyed in) the handle reads as absent.

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code reaches through a handle whose object is gone. The engine catches it
// per handler, like any other exception, and logs it with the object's name.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: implicit by design, "no object"
    Handle(const T* object) : id_(IdOf(object)) {}  // NOLINT
    Handle(const T& object) : id_(IdOf(&object)) {}  // NOLINT
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& other) : id_(IdOf(other.Get())) {}  // NOLINT

    static Handle FromId(ObjectId id) {
        Handle h;
        if (Cast(Object::Find(id))) h.id_ = id;
        return h;
    }

    // The object, or nullptr when it was never set or is gone. Every way of setting a handle
    // checks the object is a T, and ids are never reused (generations), so a live object under
    // the id is that T: no type check is needed here.
    T* Get() const {
        Object* object = Object::Find(id_);
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return Cast(object);
        }
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when the handle was set to something, alive or not.
    bool WasSet() const { return static_cast<bool>(id_); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    // Identity comparison; two handles to the same gone object stay equal.
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    bool operator==(const T* object) const { return id_ == IdOf(object); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    static ObjectId IdOf(const T* object) {
        if (!object) return {};
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object)->Id();
        } else {
            const Object* o = dynamic_cast<const Object*>(object);
            return o ? o->Id() : ObjectId{};
        }
    }
    static T* Cast(Object* object) { return object ? dynamic_cast<T*>(object) : nullptr; }
    T& Checked() const {
        T* p = Get();
        if (!p) throw MissingObjectError("the object behind this reference has been destroyed or was never set");
        return *p;
    }

    ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    size_t operator()(const engine::Handle<T>& h) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(h.Id().index) << 32) | h.Id().generation);
    }
};
