/*
 * Ties a temporary folder to the lifetime of an object, passing over file-system errors instead of
 * throwing them.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace balance {

ScratchFolder::ScratchFolder(const char* prefix) {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the final name into the buffer itself, and path_ is set only on success, so
    // the destructor has nothing to remove after a failure.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace balance
