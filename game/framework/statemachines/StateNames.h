#pragma once
// Readable class names of states and machines for log messages: the registered content name
// when the class has one, else the C++ type name.

#include <string>
#include <typeindex>

namespace barkeep {

std::string StateClassName(std::type_index type);

}  // namespace barkeep
