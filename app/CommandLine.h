#pragma once
// Command-line options of the barkeep executable.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

// Runs count frames in an int: --frames may ask for at most that many, --seconds for at most
// that many frames of the 1/60 s step.
inline constexpr int kMaxFrames = std::numeric_limits<int>::max();
inline constexpr double kMaxSeconds = kMaxFrames / 60.0;

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<int> frames;        // --frames N
    std::optional<double> seconds;    // --seconds S (game seconds)
    std::string scene;                // --scene FILE, relative to the content folder and inside it
    std::string dataDir;              // --data-dir DIR
    std::optional<uint32_t> seed;     // --seed N
    std::string contentRoot;          // --content DIR (defaults to the project's content/)
    bool autoplay = false;            // --autoplay: the autoplay player plays the bar
    bool portrait = false;            // --portrait: a 720x1280 window, as on a phone
    bool debug = false;               // --debug: the debug tools show (menu open, frame rate, timer)
    std::string screenshot;           // --screenshot FILE: write the last frame as PNG, then exit
    bool openSettings = false;        // --open-settings: press the HUD's settings button once it shows
    std::string backend;              // --backend URL: the publisher backend's hosts (https://host:port)
    std::string backendCa;            // --backend-ca FILE: the CA certificate (PEM) the backend is trusted by
    // --log-level debug|message|warning|error, --quiet (= warning): the lowest level the log
    // shows on stderr. The summary counts every warning and error, shown or not.
    engine::LogLevel logLevel = engine::LogLevel::Message;

    bool operator==(const Options&) const = default;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
