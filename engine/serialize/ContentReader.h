#pragma once
// Reading field values from JSON text outside of whole files (tests, tools, save inspectors).
// Problems are reported like file problems, with `label` standing for the file name.

#include <string_view>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/LoadReport.h"

namespace engine {

// Reads a {"field": value, ...} object into an instance of `cls` (`self` = its address as cls).
LoadReport ReadFields(const ClassInfo& cls, void* self, std::string_view json, AssetDatabase* assets = nullptr,
                      std::string_view label = "<text>");
// Reads one value; on a type mismatch the value is left as it was.
LoadReport ReadValue(const TypeDesc& type, void* value, std::string_view json, AssetDatabase* assets = nullptr,
                     std::string_view label = "<text>");

}  // namespace engine
