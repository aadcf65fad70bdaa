#pragma once
// Shared by the fuzz targets: a private scratch folder per process and a quiet log.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace barkeep_fuzz {

// This process's own scratch folder (made on first use, removed when the process exits normally).
const std::string& ScratchFolder();
// Empties the scratch folder (everything one input left behind).
void ClearScratchFolder();

// Keeps log lines off stderr: the targets feed broken input on purpose and the loaders log each
// problem. Lines still reach any sink a target adds.
void SilenceLog();

// Writes bytes to a file, replacing it; aborts when it cannot (the harness itself is broken).
void WriteFileOrDie(const std::string& path, std::string_view bytes);
// The file's bytes; aborts when it cannot be read.
std::string ReadFileOrDie(const std::string& path);

// Stops the run with a message: libFuzzer saves the input that got here as a crash.
[[noreturn]] void Fail(const std::string& why);

inline std::string_view AsText(const std::uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace barkeep_fuzz
