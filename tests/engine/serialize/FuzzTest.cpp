// Truncated and mutated content must never crash the loader (this runs under ASan/UBSan).

#include <gtest/gtest.h>

#include <cstdint>

#include "ContentTest.h"
#include "engine/platform/File.h"

namespace sertest {
namespace {

class Fuzz : public ContentTest {};

// The loader logs hundreds of errors here; they still reach the memory sink, but not stderr.
struct SilenceStderr {
    SilenceStderr() { engine::Log::Stderr().SetMinimum(static_cast<engine::LogLevel>(int(engine::LogLevel::Error) + 1)); }
    ~SilenceStderr() { engine::Log::Stderr().SetMinimum(engine::LogLevel::Error); }
};

std::string ReadFixture(const std::string& path) {
    std::string text;
    EXPECT_TRUE(engine::platform::File::ReadAllText(FixtureRoot() + "/" + path, text)) << path;
    return text;
}

TEST_F(Fuzz, TruncatedAndMutatedFilesNeverCrash) {
    const std::string files[] = {ReadFixture("scenes/basic.scene.json"), ReadFixture("templates/Coin.template.json")};
    const char* tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "1e999", "-1", "true", "\"ref\"", "0"};
    uint32_t state = 12345u;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    size_t runs = 0, withIssues = 0;
    SilenceStderr silence;
    for (const std::string& source : files) {
        for (size_t cut = 0; cut < source.size(); cut += 7) {
            engine::LoadReport r = content.LoadSceneText(source.substr(0, cut), "truncated", 5);
            withIssues += !r.Ok();
            world.UnloadSceneSlot(5);
            ++runs;
        }
        for (int i = 0; i < 300; ++i) {
            std::string text = source;
            for (int edits = 1 + next() % 4; edits > 0; --edits) {
                size_t at = next() % text.size();
                switch (next() % 3) {
                    case 0: text.erase(at, 1 + next() % 8); break;
                    case 1: text.insert(at, tokens[next() % std::size(tokens)]); break;
                    default: text[at] = static_cast<char>(next() % 128); break;
                }
                if (text.empty()) text = "{";
            }
            engine::LoadReport r = content.LoadSceneText(text, "mutated", 5);
            withIssues += !r.Ok();
            Frames(1);
            world.UnloadSceneSlot(5);
            ++runs;
        }
    }
    // Almost every broken input is reported (a mutation can land in a string and stay valid).
    EXPECT_GT(withIssues, runs * 3 / 4);
}

}  // namespace
}  // namespace sertest
