/*
 * Joins and splits '/'-separated paths as plain text, without asking the file system.
 */
#include "engine/platform/Path.h"

namespace engine::platform::Path {

std::string Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    // All slashes at the join are trimmed and one is put back, so "saves//" and "/x" give
    // "saves/x". A root "/" trims to nothing and regains its slash below.
    size_t aEnd = a.size();
    while (aEnd > 0 && a[aEnd - 1] == '/') --aEnd;
    size_t bBegin = 0;
    while (bBegin < b.size() && b[bBegin] == '/') ++bBegin;
    std::string out;
    out.reserve(aEnd + 1 + (b.size() - bBegin));
    out.append(a.substr(0, aEnd));
    out.push_back('/');
    out.append(b.substr(bBegin));
    return out;
}

std::string Parent(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    // The slash itself is the folder here; the substr below would return an empty string.
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string FileName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return std::string(path);
    return std::string(path.substr(slash + 1));
}

}  // namespace engine::platform::Path
