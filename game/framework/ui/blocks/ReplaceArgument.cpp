/*
 * Builds the result in one left-to-right pass, copying the text between placeholders and putting
 * the argument in place of each.
 */
#include "game/framework/ui/blocks/ReplaceArgument.h"

namespace barkeep {

std::string ReplaceFirstArgument(std::string_view format, std::string_view argument) {
    constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    out.reserve(format.size() + argument.size());
    size_t from = 0;
    for (size_t at = format.find(kPlaceholder); at != std::string_view::npos; at = format.find(kPlaceholder, from)) {
        out.append(format.substr(from, at - from));
        out.append(argument);
        // The search resumes in the format, so a "{0}" inside the argument itself is not expanded.
        from = at + kPlaceholder.size();
    }
    out.append(format.substr(from));
    return out;
}

}  // namespace barkeep
