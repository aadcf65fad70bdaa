/*
 * Gives the fuzz targets a scratch folder of their own, whole-file reading and writing, and one
 * way to report a broken rule. Helpers that cannot do their work end in Fail, so callers need not
 * check results.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"

namespace barkeep_fuzz {
namespace fs = std::filesystem;

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "barkeep-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder under " + fs::temp_directory_path().string());
        path = pattern;
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchFolder() {
    // Created on the first call and removed at normal exit; abort runs no destructors, so a failed
    // run leaves the folder behind.
    static const Scratch scratch;
    return scratch.path;
}

void ClearScratchFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ScratchFolder(), ec)) fs::remove_all(entry.path(), ec);
}

void SilenceLog() { engine::Log::Stderr().SetMinimum(static_cast<engine::LogLevel>(int(engine::LogLevel::Error) + 1)); }

void WriteFileOrDie(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) Fail("cannot write " + path);
}

std::string ReadFileOrDie(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.good()) Fail("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", why.c_str());
    // Aborting raises a signal that libFuzzer reports as a crash, saving the input that caused it.
    std::abort();
}

}  // namespace barkeep_fuzz
