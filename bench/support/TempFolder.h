#pragma once
// A fresh folder under the system's temporary folder for one benchmark, made with mkdtemp:
// `prefix` + six random characters. Empty when it could not be made; callers skip then, and
// never fall back to a shared folder they would later remove.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench_support {

inline std::string MakeTempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace bench_support
