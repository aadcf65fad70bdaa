#pragma once
// Writes live content back to the file formats: object trees to the scene format and assets to
// the asset format. References inside the written trees use local ids; assets and templates are
// written by path.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine {

// {"objects": [...]} for the trees below `roots`. References to objects outside the trees are
// written as null, with a warning.
std::string WriteScene(const std::vector<SceneObject*>& roots);
// {"$class": ..., "fields": {...}}.
std::string WriteAsset(const Asset& asset);
// The fields of an instance of `cls` as a JSON object text (tests and the save inspector).
std::string WriteFields(const ClassInfo& cls, const void* self);
// One value as JSON text.
std::string WriteValue(const TypeDesc& type, const void* value);

namespace detail {
// The clone form used by Instantiate: outside references are kept as live object ids and
// rotations are written exactly.
std::string WriteTreeForCopy(SceneObject& root);
}  // namespace detail

}  // namespace engine
