#pragma once
// dynamic_cast with a memo: for each most-derived class the offset from the source subobject to
// the target (or "not that type") is found once with dynamic_cast and then reused. A complete
// object's subobjects always sit at the same offsets, so the memo gives dynamic_cast's answer;
// it only saves the walk over the class hierarchy, with its type-name comparisons, that
// component lookups and interface queries made every frame would otherwise repeat.
// The memo is per thread; a steady state allocates nothing.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class To, class From>
To* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source");
    if (!from) return nullptr;
    if constexpr (std::is_base_of_v<To, From>) {
        return from;
    } else {
        constexpr std::ptrdiff_t kNotThatType = PTRDIFF_MIN;
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        const std::type_info* type = &typeid(*from);
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            To* to = dynamic_cast<To*>(from);
            const std::ptrdiff_t offset =
                to ? reinterpret_cast<const volatile char*>(to) - reinterpret_cast<const volatile char*>(from)
                   : kNotThatType;
            it = offsets.emplace(type, offset).first;
        }
        if (it->second == kNotThatType) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + it->second);
    }
}

}  // namespace engine
