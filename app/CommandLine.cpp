/*
 * Turns the argument list into an Options value and, at the first problem, an error sentence. One
 * pass walks the arguments from left to right: flags set a field, while options with a value take
 * the next argument through a shared helper. Numbers go through two parsers that accept a text
 * only when it is consumed to its end. Conflicts between options are checked after the pass, so
 * their order on the command line does not matter. The options may be half filled when an error is
 * set, so callers must look at the error first.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/serialize/ContentLimits.h"

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars skips no leading spaces and takes no plus sign, nor a minus for an unsigned T; a
    // value too large for T comes back as an error code. The pointer test refuses trailing text:
    // "12x" stops at the x.
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" and turns an overflow such as 1e999 into infinity, hence
    // the isfinite test; 1e3 passes as 1000. For an empty text the end test alone would hold, so
    // emptiness is tested separately.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

std::string Usage() {
    return "usage: barkeep [options]\n"
           "  --headless        run without a window on the virtual clock\n"
           "  --frames N        run N frames, then exit\n"
           "  --seconds S       run S game seconds, then exit\n"
           "  --autoplay        let the autoplay player play (headless runs also print its trips)\n"
           "  --portrait        open a 720x1280 window, as on a phone\n"
           "  --debug           show the debug tools: the debug menu, frame rate and timer\n"
           "  --screenshot FILE render the frames, write the last one as PNG, then exit\n"
           "  --open-settings   open the settings panel as soon as the level shows its button\n"
           "  --scene FILE      scene to load (relative to the content folder, inside it)\n"
           "  --content DIR     content folder (default: the project's content/)\n"
           "  --data-dir DIR    folder for saves and preferences\n"
           "  --seed N          seed of the game's random generator\n"
           "  --backend URL     send analytics to the publisher backend at URL (https://host:port)\n"
           "  --backend-ca FILE trust the backend by this CA certificate (PEM) instead of the system's\n"
           "  --log-level L     lowest log level shown: debug, message (default), warning or error\n"
           "  --quiet           show only warnings and errors (as --log-level warning)\n"
           "  --help            print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool quiet = false, levelGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value it hands out, so the loop does not read that value as an option.
        // A next argument starting with two dashes counts as a missing value: "--frames --debug"
        // fails here, while "--frames -5" gets through and fails the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            // An empty string in Options stands for an option that was not given, so accepting one
            // here would silently drop the request.
            if (args[i + 1].empty()) {
                r.error = a + " needs a value, not an empty one";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Wider than the int it ends up in, so that 3000000000 still parses and gets the
            // message about the limit; the cast below is then within range.
            long long n = 0;
            if (!ParseNumber(v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames, 0 or more, not '" + v + "'";
                return r;
            }
            if (n > kMaxFrames) {
                r.error = "--frames can be at most " + std::to_string(kMaxFrames) + " (what the frame counter holds), not '" + v + "'";
                return r;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseSeconds(v, s) || s < 0) {
                r.error = "--seconds needs a number of seconds, 0 or more, not '" + v + "'";
                return r;
            }
            // The limit is 2147483647 / 60, about 35791394.1; the message shows it cut to whole
            // seconds.
            if (s > kMaxSeconds) {
                r.error = "--seconds can be at most " + std::to_string(static_cast<long long>(kMaxSeconds)) + " (" +
                          std::to_string(kMaxFrames) + " frames of 1/60 s, what the frame counter holds), not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint32_t seed = 0;
            if (!ParseNumber(v, seed)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
            if (!engine::StaysInsideFolder(o.scene)) {
                r.error = "--scene names a file inside the content folder, relative to it; '" + o.scene + "' is outside";
                return r;
            }
        } else if (a == "--content") {
            if (!value(o.contentRoot)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--portrait") {
            o.portrait = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--open-settings") {
            o.openSettings = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--backend") {
            if (!value(o.backend)) return r;
            // The prefix itself is 8 characters long, so a size of 8 means that no host follows
            // it.
            if (o.backend.rfind("https://", 0) != 0 || o.backend.size() == 8) {
                r.error = "--backend needs an https:// address, not '" + o.backend + "'";
                return r;
            }
        } else if (a == "--backend-ca") {
            if (!value(o.backendCa)) return r;
        } else if (a == "--log-level") {
            if (!value(v)) return r;
            if (!engine::ParseLogLevel(v, o.logLevel)) {
                r.error = "--log-level needs debug, message, warning or error, not '" + v + "'";
                return r;
            }
            levelGiven = true;
        } else if (a == "--quiet") {
            quiet = true;
            o.logLevel = engine::LogLevel::Warning;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Tests whether the options were given, not their values, so "--frames 0 --seconds 5" is a
    // conflict too.
    if (o.frames && o.seconds) r.error = "give --frames or --seconds, not both";
    else if (quiet && levelGiven) r.error = "give --log-level or --quiet, not both";
    else if (o.headless && !o.screenshot.empty()) r.error = "--screenshot needs the window; leave out --headless";
    return r;
}

}  // namespace app
