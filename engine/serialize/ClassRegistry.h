#pragma once
// The class registry: every class content can name (components, data assets, records), with its
// serialized fields and the methods designer events may call, plus kinds (interfaces and abstract
// bases) that content can test components against.
//
// Declare a class next to its definition, usually in its .cpp:
//
//   BARKEEP_REGISTER_CLASS(Door, engine::Component) {
//       c.Field("_doorTweenTime", &Door::_doorTweenTime, 0.5f);
//       c.Method("OpenDoor", &Door::OpenDoor);
//   }
//
// or call engine::Register<Door, engine::Component>("Door", describe) from a registration
// function. A class lists its base's fields and methods too (the base is the second argument:
// Component, Asset, another registered class, or void for a record without a base).
// Registration happens during static initialization; libraries holding registrations must be
// linked whole (see docs/content-format.md). Everything here is for the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/MethodArg.h"
#include "engine/serialize/TypeDesc.h"

namespace engine {

enum class ClassKind { Component, Asset, Record, SceneObject };

const char* ToString(ClassKind kind);

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    // The field inside an instance; `self` points at the declaring class.
    std::function<void*(void* self)> access;
    // A copy of the declared default (a value of the field's type), or null when none was given.
    std::shared_ptr<const void> defaultValue;
    std::string declaredIn;
};

struct MethodInfo {
    std::string name;
    ArgType arg = ArgType::None;
    std::string argTypeName;  // "none", "int", "Door*", ...
    // Object arguments: whether an object fits the parameter type.
    std::function<bool(const Object*)> acceptsObject;
    // `self` points at the declaring class.
    std::function<void(void* self, const MethodArg& arg)> invoke;
};

class ClassRegistry;
class ClassInfo;
template <class T>
class ClassBuilder;

namespace detail {
template <class T, class Base>
std::unique_ptr<ClassInfo> MakeClassInfo(std::string name, const std::function<void(ClassBuilder<T>&)>& describe);
}  // namespace detail

class ClassInfo {
public:
    const std::string& Name() const { return name_; }
    ClassKind Kind() const { return kind_; }
    std::type_index Type() const { return type_; }
    // The registered base class, or nullptr at a root (Component, Asset, SceneObject, records).
    const ClassInfo* Base() const;
    bool IsA(const ClassInfo& other) const;  // self counts

    // Fields of the whole chain, base fields first.
    const std::vector<FieldInfo>& Fields() const;
    const FieldInfo* FindField(std::string_view name) const;
    // A method of this class or its nearest base that has it; `owner` gets the class that
    // declares it (call it with owner->SelfOf(object)).
    const MethodInfo* FindMethod(std::string_view name, const ClassInfo** owner = nullptr) const;
    const std::vector<MethodInfo>& OwnMethods() const { return methods_; }

    bool CanCreate() const;
    std::unique_ptr<Component> CreateComponent() const;
    PhaseMask Phases() const { return phases_; }
    std::unique_ptr<Asset> CreateAsset() const;
    // A record instance; the pointer is this class's address of it.
    std::shared_ptr<void> CreateRecord() const;

    // The address of this class inside an object (components, assets, scene objects), or nullptr
    // when the object is not one of these.
    void* SelfOf(Object* object) const { return selfOf_ ? selfOf_(object) : nullptr; }
    bool IsInstance(const Object* object) const { return object && SelfOf(const_cast<Object*>(object)); }
    // Converts this class's address of an instance to the address of its part of type `target`
    // (a registered base, or the direct base type). Nullptr when `target` is not a base.
    void* UpcastTo(void* self, std::type_index target) const;

private:
    friend class ClassRegistry;
    template <class T>
    friend class ClassBuilder;
    template <class T, class Base>
    friend std::unique_ptr<ClassInfo> detail::MakeClassInfo(std::string name,
                                                            const std::function<void(ClassBuilder<T>&)>& describe);

    std::string name_;
    ClassKind kind_ = ClassKind::Record;
    std::type_index type_ = typeid(void);
    std::type_index baseType_ = typeid(void);
    void* (*upcast_)(void*) = nullptr;
    void* (*selfOf_)(Object*) = nullptr;
    std::unique_ptr<Component> (*makeComponent_)() = nullptr;
    std::unique_ptr<Asset> (*makeAsset_)() = nullptr;
    std::shared_ptr<void> (*makeRecord_)() = nullptr;
    PhaseMask phases_ = 0;
    std::vector<FieldInfo> ownFields_;
    std::vector<MethodInfo> methods_;

    mutable std::vector<FieldInfo> allFields_;
    mutable uint64_t fieldsGeneration_ = 0;
};

// A named test on components: an interface, an abstract base, or a generic instance of one.
struct KindInfo {
    std::string name;
    std::function<bool(const Component&)> isInstance;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class C, class M>
        requires std::is_base_of_v<C, T>
    ClassBuilder& Field(std::string name, M C::*member) {
        info_.ownFields_.push_back(MakeField(std::move(name), member));
        return *this;
    }
    template <class C, class M, class D>
        requires std::is_base_of_v<C, T>
    ClassBuilder& Field(std::string name, M C::*member, D defaultValue) {
        FieldInfo field = MakeField(std::move(name), member);
        field.defaultValue = std::make_shared<const M>(M(std::move(defaultValue)));
        info_.ownFields_.push_back(std::move(field));
        return *this;
    }

    template <class C>
        requires std::is_base_of_v<C, T>
    ClassBuilder& Method(std::string name, void (C::*method)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.arg = ArgType::None;
        m.argTypeName = "none";
        m.invoke = [method](void* self, const MethodArg&) { (static_cast<T*>(self)->*method)(); };
        info_.methods_.push_back(std::move(m));
        return *this;
    }
    template <class C, class P>
        requires std::is_base_of_v<C, T>
    ClassBuilder& Method(std::string name, void (C::*method)(P)) {
        MethodInfo m;
        m.name = std::move(name);
        m.arg = detail::ArgTypeOf<P>();
        if constexpr (detail::ArgTypeOf<P>() == ArgType::Object) {
            using Target = std::remove_cv_t<std::remove_pointer_t<detail::ArgValue<P>>>;
            m.argTypeName = detail::ReadableTypeName(typeid(Target)) + "*";
            m.acceptsObject = [](const Object* o) { return !o || dynamic_cast<const Target*>(o) != nullptr; };
        } else {
            m.argTypeName = ToString(m.arg);
        }
        m.invoke = [method](void* self, const MethodArg& arg) {
            (static_cast<T*>(self)->*method)(detail::FromMethodArg<P>(arg));
        };
        info_.methods_.push_back(std::move(m));
        return *this;
    }

private:
    template <class C, class M>
    FieldInfo MakeField(std::string name, M C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = &TypeOf<M>();
        field.declaredIn = info_.name_;
        field.access = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        return field;
    }

    ClassInfo& info_;
};

class ClassRegistry {
public:
    static ClassRegistry& Instance();

    const ClassInfo* FindClass(std::string_view name) const;
    const ClassInfo* FindClass(std::type_index type) const;
    const KindInfo* FindKind(std::string_view name) const;
    // The most derived registered class of a component, asset or scene object.
    const ClassInfo* ClassOf(const Object& object) const;
    std::vector<const ClassInfo*> Classes() const;

    // Adds a class; a second class under a taken name (or type) is logged and ignored (returns
    // the first). Used by Register<T, Base>.
    ClassInfo& Add(std::unique_ptr<ClassInfo> info);
    void AddKind(KindInfo kind);
    uint64_t Generation() const { return generation_; }

private:
    ClassRegistry();
    ~ClassRegistry();
    void RegisterBuiltins();
    const ClassInfo* ScanClassOf(const Object& object) const;

    // ClassOf results by dynamic type: the answer depends on nothing else, and the scan tests
    // every registered class.
    struct ClassOfCache;
    std::unique_ptr<ClassOfCache> classOfCache_;

    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<KindInfo>> kinds_;
    std::vector<std::unique_ptr<KindInfo>> classKinds_;  // kinds made for component classes
    uint64_t generation_ = 1;
};

namespace detail {
template <class T, class Base>
std::unique_ptr<ClassInfo> MakeClassInfo(std::string name, const std::function<void(ClassBuilder<T>&)>& describe) {
    auto info = std::make_unique<ClassInfo>();
    info->name_ = std::move(name);
    info->type_ = typeid(T);
    if constexpr (std::is_same_v<T, SceneObject>) {
        info->kind_ = ClassKind::SceneObject;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        info->kind_ = ClassKind::Component;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        info->kind_ = ClassKind::Asset;
    } else {
        info->kind_ = ClassKind::Record;
    }
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "the second argument must be a base of the class");
        info->baseType_ = typeid(Base);
        info->upcast_ = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info->selfOf_ = [](Object* o) -> void* { return o ? dynamic_cast<T*>(o) : nullptr; };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        if constexpr (std::is_base_of_v<Component, T>) {
            info->makeComponent_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            info->phases_ = PhasesOf<T>();
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            info->makeAsset_ = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        } else if constexpr (!std::is_base_of_v<Object, T>) {
            info->makeRecord_ = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
    }
    ClassBuilder<T> builder(*info);
    if (describe) describe(builder);
    return info;
}
}  // namespace detail

template <class T, class Base = void>
ClassInfo& Register(std::string name, const std::function<void(ClassBuilder<T>&)>& describe = {}) {
    return ClassRegistry::Instance().Add(detail::MakeClassInfo<T, Base>(std::move(name), describe));
}

// A kind content can name; components match when they derive from or implement T.
template <class T>
void RegisterKind(std::string name) {
    ClassRegistry::Instance().AddKind(KindInfo{std::move(name), [](const Component& c) {
                                                   return dynamic_cast<const T*>(&c) != nullptr;
                                               }});
}

// "Base<P1,P2>": the registered name of a generic instance.
std::string GenericName(std::string_view base, const std::vector<std::string>& parameters);

const ClassInfo* FindClass(std::string_view name);
// A kind by name: registered kinds first, then component classes (which are kinds too).
const KindInfo* FindKind(std::string_view name);
const KindInfo* FindGenericKind(std::string_view base, const std::vector<std::string>& parameters);
const ClassInfo* FindGenericClass(std::string_view base, const std::vector<std::string>& parameters);
// The most derived registered class of a component.
const ClassInfo* KindOf(const Component& component);
// The class name to show in messages: the registered name, else the C++ type name.
std::string FullName(const Object& object);

}  // namespace engine

#define BARKEEP_REGISTER_CLASS(Type, BaseType)                                                          \
    static void BarkeepDescribe_##Type(::engine::ClassBuilder<Type>& c);                                \
    [[maybe_unused]] static const bool kBarkeepRegistered_##Type =                                      \
        (::engine::Register<Type, BaseType>(#Type, &BarkeepDescribe_##Type), true);                     \
    static void BarkeepDescribe_##Type([[maybe_unused]] ::engine::ClassBuilder<Type>& c)

// A record with no registered base.
#define BARKEEP_REGISTER_RECORD(Type) BARKEEP_REGISTER_CLASS(Type, void)

#define BARKEEP_REGISTER_KIND(Type) \
    [[maybe_unused]] static const bool kBarkeepKind_##Type = (::engine::RegisterKind<Type>(#Type), true)
