/*
 * Lets serialization code handle a field when it has only the field's address, through a table of
 * kind, readable name and function pointers. TypeOf<T>() owns one static table per type, filled on
 * first use by MakeTypeDesc<T>(), whose compile-time branches choose the kind. A list's table
 * points to its element's table, so nested lists resolve recursively. The accessors are
 * captureless lambdas that cast the void* back to T, so a descriptor may only be used on fields of
 * exactly the type it was made for.
 */
#pragma once
// Type descriptors of serialized fields. Each supported C++ field type maps to one descriptor
// (made once per type); the readers and writers switch on FieldType and use the descriptor's
// accessors for the parts that depend on the exact C++ type (lists, enums, references).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/core/LayerMask.h"
#include "engine/serialize/TemplateRef.h"

namespace engine {

enum class FieldType : uint8_t {
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    IntPair,
    LayerMask,
    // An EaseSpec. A field of the bare Ease enum is described as Enum instead.
    Ease,
    Curve,
    Record,        // a registered record held by value
    List,          // std::vector<T>
    ObjectRef,     // Handle<SceneObject>
    ComponentRef,  // Handle<T>, T a component class or an interface
    TransformRef,
    AssetRef,      // Handle<T>, T deriving from Asset
    TemplateRef,
    Polymorphic,   // std::shared_ptr<Base>, written with "$type"
    Event,         // DesignerEvent<...>
};

// Accessors that don't belong to the descriptor's kind stay null, so test type before calling one.
struct TypeDesc {
    FieldType type = FieldType::Int;
    std::string name;  // readable, for messages: "float", "list<int>", "Handle<Door>"

    // Enum: the value as a 64-bit integer.
    int64_t (*getInt)(const void* field) = nullptr;
    void (*setInt)(void* field, int64_t value) = nullptr;

    // List.
    const TypeDesc* element = nullptr;
    size_t (*listSize)(const void* field) = nullptr;
    void (*listResize)(void* field, size_t size) = nullptr;
    // Does no bounds check, and a later listResize may reallocate the vector and leave the
    // returned address dangling.
    void* (*listAt)(void* field, size_t index) = nullptr;

    // Record and Polymorphic: the record type (the base type for Polymorphic).
    std::type_index classType = typeid(void);

    // References: set returns false (leaving the field alone) when the object is of another type.
    bool (*refSet)(void* field, Object* object) = nullptr;
    Object* (*refGet)(const void* field) = nullptr;

    // Polymorphic: the held object's most derived address and type; set takes the owner and the
    // address of its Base part.
    void* (*polyObject)(const void* field) = nullptr;
    std::type_index (*polyType)(const void* field) = nullptr;
    // basePart must already be adjusted to the Base subobject: a void* carries no type, so nothing
    // can correct the offset afterwards.
    void (*polySet)(void* field, std::shared_ptr<void> owner, void* basePart) = nullptr;

    // Event.
    DesignerEventBase* (*event)(void* field) = nullptr;
};

// Declared ahead because MakeTypeDesc calls it for list elements, while its definition calls
// MakeTypeDesc.
template <class T>
const TypeDesc& TypeOf();

namespace detail {

// The traits below are false for general types; the matching specialization turns them true and
// exposes the inner type, which MakeTypeDesc reads only after testing value.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
inline constexpr bool kIsDesignerEvent = std::is_base_of_v<DesignerEventBase, T>;

std::string ReadableTypeName(const std::type_info& type);

// Branch order matters. Strings and vectors are themselves non-polymorphic classes, so they have
// to be matched before the general Record branch near the end, or std::vector<int> would be
// described as a record. A new special type belongs above that branch too.
template <class T>
TypeDesc MakeTypeDesc() {
    TypeDesc d;
    if constexpr (std::is_same_v<T, int>) {
        d.type = FieldType::Int;
        d.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        d.type = FieldType::Float;
        d.name = "float";
    } else if constexpr (std::is_same_v<T, bool>) {
        d.type = FieldType::Bool;
        d.name = "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        d.type = FieldType::String;
        d.name = "string";
    } else if constexpr (std::is_enum_v<T> && !std::is_same_v<T, Ease>) {
        d.type = FieldType::Enum;
        d.name = "enum " + ReadableTypeName(typeid(T));
        d.getInt = [](const void* f) { return static_cast<int64_t>(*static_cast<const T*>(f)); };
        // The integer is cast without checking that it names an enumerator, so validation is up to
        // the caller.
        d.setInt = [](void* f, int64_t v) { *static_cast<T*>(f) = static_cast<T>(v); };
    } else if constexpr (std::is_same_v<T, Ease>) {
        // Works like the other enums; the separate branch only gives it the plain name "Ease".
        d.type = FieldType::Enum;
        d.name = "Ease";
        d.getInt = [](const void* f) { return static_cast<int64_t>(*static_cast<const T*>(f)); };
        d.setInt = [](void* f, int64_t v) { *static_cast<T*>(f) = static_cast<T>(v); };
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        d.type = FieldType::Vec2;
        d.name = "vec2";
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        d.type = FieldType::Vec3;
        d.name = "vec3";
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        d.type = FieldType::Vec4;
        d.name = "vec4";
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        d.type = FieldType::Quat;
        d.name = "rotation";
    } else if constexpr (std::is_same_v<T, Color>) {
        d.type = FieldType::Color;
        d.name = "color";
    } else if constexpr (std::is_same_v<T, glm::ivec2>) {
        d.type = FieldType::IntPair;
        d.name = "int pair";
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        d.type = FieldType::LayerMask;
        d.name = "layer mask";
    } else if constexpr (std::is_same_v<T, EaseSpec>) {
        d.type = FieldType::Ease;
        d.name = "ease";
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        d.type = FieldType::Curve;
        d.name = "curve";
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        d.type = FieldType::TemplateRef;
        d.name = "template reference";
    } else if constexpr (std::is_same_v<T, engine::TransformRef>) {
        d.type = FieldType::TransformRef;
        d.name = "transform reference";
        d.refSet = [](void* f, Object* o) {
            auto* object = dynamic_cast<SceneObject*>(o);
            // A null o clears the reference and succeeds; only a non-null object that isn't a
            // SceneObject is refused, before the field is touched.
            if (o && !object) return false;
            *static_cast<engine::TransformRef*>(f) =
                object ? engine::TransformRef(object->GetTransform()) : engine::TransformRef();
            return true;
        };
        d.refGet = [](const void* f) -> Object* {
            return static_cast<const engine::TransformRef*>(f)->ObjectHandle().Get();
        };
    } else if constexpr (IsHandle<T>::value) {
        using Target = typename IsHandle<T>::Target;
        if constexpr (std::is_same_v<Target, SceneObject>) {
            d.type = FieldType::ObjectRef;
            d.name = "object reference";
        } else if constexpr (std::is_base_of_v<Asset, Target>) {
            d.type = FieldType::AssetRef;
            d.name = "asset reference " + ReadableTypeName(typeid(Target));
        } else {
            // An interface that doesn't derive from Object is reached by dynamic_cast in both
            // directions, and casting from it back to Object requires a virtual function.
            static_assert(std::is_polymorphic_v<Target>, "Handle<T> fields need a polymorphic T");
            d.type = FieldType::ComponentRef;
            d.name = "component reference " + ReadableTypeName(typeid(Target));
        }
        d.refSet = [](void* f, Object* o) {
            // Casting at run time from Object lets Target be a derived class or an interface that
            // the object also implements.
            Target* target = o ? dynamic_cast<Target*>(o) : nullptr;
            if (o && !target) return false;
            *static_cast<T*>(f) = T(target);
            return true;
        };
        d.refGet = [](const void* f) -> Object* {
            Target* target = static_cast<const T*>(f)->Get();
            // A Target deriving from Object converts implicitly. An interface has no such base, so
            // the cast has to go through the complete object; a null target stays null.
            if constexpr (std::is_base_of_v<Object, Target>) {
                return target;
            } else {
                return dynamic_cast<Object*>(target);
            }
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        // std::vector<bool> packs its elements as bits and its operator[] returns a proxy, so
        // listAt would have no element address to return.
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> or a record list instead of std::vector<bool>");
        d.type = FieldType::List;
        // The element descriptor is a static, so this pointer stays valid. Names nest the same
        // way: a vector of vectors of int becomes "list<list<int>>".
        d.element = &TypeOf<E>();
        d.name = "list<" + d.element->name + ">";
        d.listSize = [](const void* f) { return static_cast<const T*>(f)->size(); };
        // Growing value-initializes the new elements; shrinking destroys those at the end.
        d.listResize = [](void* f, size_t n) { static_cast<T*>(f)->resize(n); };
        d.listAt = [](void* f, size_t i) -> void* { return &(*static_cast<T*>(f))[i]; };
    } else if constexpr (IsSharedPtr<T>::value) {
        using B = typename IsSharedPtr<T>::Element;
        static_assert(std::is_polymorphic_v<B>, "polymorphic record fields need a base with a virtual function");
        d.type = FieldType::Polymorphic;
        d.name = "polymorphic " + ReadableTypeName(typeid(B));
        d.classType = typeid(B);
        d.polyObject = [](const void* f) -> void* {
            B* p = static_cast<const T*>(f)->get();
            // dynamic_cast<void*> yields the start of the complete object, which can differ from
            // the B address under multiple inheritance.
            return p ? dynamic_cast<void*>(p) : nullptr;
        };
        d.polyType = [](const void* f) -> std::type_index {
            B* p = static_cast<const T*>(f)->get();
            // typeid(*p) gives the dynamic type. Null is handled first because typeid on a
            // dereferenced null pointer throws; an empty field reports void.
            return p ? std::type_index(typeid(*p)) : std::type_index(typeid(void));
        };
        // Uses shared_ptr's aliasing constructor: the field shares owner's reference count but
        // points at basePart, so the whole object is destroyed through its original deleter. A
        // null owner empties the field.
        d.polySet = [](void* f, std::shared_ptr<void> owner, void* basePart) {
            *static_cast<T*>(f) = owner ? T(std::move(owner), static_cast<B*>(basePart)) : T();
        };
    } else if constexpr (kIsDesignerEvent<T>) {
        d.type = FieldType::Event;
        d.name = "event";
        d.event = [](void* f) -> DesignerEventBase* { return static_cast<T*>(f); };
    } else if constexpr (std::is_class_v<T> && !std::is_polymorphic_v<T>) {
        // Only the class type is recorded and its fields aren't visited, so a record may hold a
        // list of its own type without TypeOf calling itself endlessly.
        d.type = FieldType::Record;
        d.name = "record " + ReadableTypeName(typeid(T));
        d.classType = typeid(T);
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "this field type cannot be serialized");
    }
    return d;
}

}  // namespace detail

template <class T>
const TypeDesc& TypeOf() {
    // A function-local static is initialized once, even with concurrent first calls, so
    // descriptors can be kept by address.
    static const TypeDesc desc = detail::MakeTypeDesc<T>();
    return desc;
}

}  // namespace engine
