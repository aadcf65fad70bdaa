#pragma once
// Checks the content classes run on values read from files before handing them to engine setters.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine::content::detail {

// `value` when it is one of the enum's first `count` values; otherwise logs an error naming the
// field and returns `fallback`.
template <class E>
E CheckedEnum(E value, int count, E fallback, const char* field, const Object* context) {
    int v = static_cast<int>(value);
    if (v >= 0 && v < count) return value;
    Log::Error(std::string(field) + ": " + std::to_string(v) + " is not a valid value (0.." + std::to_string(count - 1) +
                   ")",
               context);
    return fallback;
}

}  // namespace engine::content::detail
