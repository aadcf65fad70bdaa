#pragma once
// The designer formats with one numbered argument ("Not Enough {0}"): every "{0}" of `format`
// becomes `argument`; other braces stay as written.

#include <string>
#include <string_view>

namespace barkeep {

std::string ReplaceFirstArgument(std::string_view format, std::string_view argument);

}  // namespace barkeep
