#pragma once
// A fresh, empty folder per test (removed afterwards) plus log capture.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Path.h"

namespace platform_tests {

class TempFolderTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
    std::string dir;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "barkeep-platform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string In(std::string_view name) const { return engine::platform::Path::Combine(dir, name); }

    // Names in the folder, sorted, for checking what a write left behind.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace platform_tests
