#pragma once
// Arguments of methods that content can call (designer events): the argument kinds and one
// value of any of them. Object arguments travel as ids so a gone object reads as null.

#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

enum class ArgType { None, Int, Float, String, Bool, Object };

const char* ToString(ArgType type);

struct MethodArg {
    ArgType type = ArgType::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;
    ObjectId object;

    static MethodArg Int(int v) { MethodArg a; a.type = ArgType::Int; a.intValue = v; return a; }
    static MethodArg Float(float v) { MethodArg a; a.type = ArgType::Float; a.floatValue = v; return a; }
    static MethodArg Bool(bool v) { MethodArg a; a.type = ArgType::Bool; a.boolValue = v; return a; }
    static MethodArg String(std::string v) {
        MethodArg a;
        a.type = ArgType::String;
        a.stringValue = std::move(v);
        return a;
    }
    static MethodArg ObjectRef(const Object* o) {
        MethodArg a;
        a.type = ArgType::Object;
        if (o) a.object = o->Id();
        return a;
    }
};

namespace detail {

template <class P>
using ArgValue = std::remove_cvref_t<P>;

// Which ArgType a C++ parameter type travels as.
template <class P>
constexpr ArgType ArgTypeOf() {
    using V = ArgValue<P>;
    if constexpr (std::is_same_v<V, int>) return ArgType::Int;
    else if constexpr (std::is_same_v<V, float>) return ArgType::Float;
    else if constexpr (std::is_same_v<V, bool>) return ArgType::Bool;
    else if constexpr (std::is_same_v<V, std::string>) return ArgType::String;
    else if constexpr (std::is_pointer_v<V> && std::is_polymorphic_v<std::remove_cv_t<std::remove_pointer_t<V>>>)
        return ArgType::Object;
    else {
        static_assert(sizeof(V) == 0, "content-callable arguments: int, float, bool, std::string or an object pointer");
        return ArgType::None;
    }
}

template <class P>
MethodArg ToMethodArg(const P& value) {
    using V = ArgValue<P>;
    if constexpr (std::is_same_v<V, int>) return MethodArg::Int(value);
    else if constexpr (std::is_same_v<V, float>) return MethodArg::Float(value);
    else if constexpr (std::is_same_v<V, bool>) return MethodArg::Bool(value);
    else if constexpr (std::is_same_v<V, std::string>) return MethodArg::String(value);
    else {
        using Target = std::remove_cv_t<std::remove_pointer_t<V>>;
        if constexpr (std::is_base_of_v<Object, Target>) return MethodArg::ObjectRef(value);
        else return MethodArg::ObjectRef(value ? dynamic_cast<const Object*>(value) : nullptr);
    }
}

// The parameter value for a call; object parameters get nullptr when the object is gone or
// of another type.
template <class P>
ArgValue<P> FromMethodArg(const MethodArg& arg) {
    using V = ArgValue<P>;
    if constexpr (std::is_same_v<V, int>) return arg.intValue;
    else if constexpr (std::is_same_v<V, float>) return arg.floatValue;
    else if constexpr (std::is_same_v<V, bool>) return arg.boolValue;
    else if constexpr (std::is_same_v<V, std::string>) return arg.stringValue;
    else {
        Object* o = Object::Find(arg.object);
        return o ? dynamic_cast<V>(o) : static_cast<V>(nullptr);
    }
}

}  // namespace detail

}  // namespace engine
