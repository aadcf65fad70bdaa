#pragma once
// A fresh folder under the system's temporary folder for one benchmark, made with mkdtemp:
// `prefix` + six random characters. Empty when it could not be made; callers skip then, and
// never fall back to a shared folder they would later remove.

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace bench_support {

inline std::string MakeTempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// MakeTempFolder that removes the folder with everything in it when it goes out of scope.
class ScopedTempFolder {
public:
    explicit ScopedTempFolder(const char* prefix) : path_(MakeTempFolder(prefix)) {}
    ~ScopedTempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Whether the folder was made; when not, the benchmark is skipped and the caller returns.
inline bool Ready(const ScopedTempFolder& folder, benchmark::State& state) {
    if (!folder.Path().empty()) return true;
    state.SkipWithError("no temporary folder");
    return false;
}

}  // namespace bench_support
