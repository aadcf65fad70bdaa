/*
 * Turns a format text and typed arguments into display text, and holds the number and time helpers
 * used for it. FormatArgs scans the text once from left to right; a placeholder passes through
 * ParseSpec for its index, width and format, then through FormatOne, which picks fixed,
 * zero-padded or custom output from the argument's type and the first character of the format. A
 * parsing failure comes back as an empty optional and ends in Fail, so a partly built result is
 * dropped rather than returned. No state is kept between calls.
 */
#include "game/framework/formatting/TextFormat.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace barkeep::TextFormat {
namespace {

// `format` is a view into the text handed to FormatArgs, not a copy, so a Spec must not outlive
// that text.
struct Spec {
    int index = 0;
    int alignment = 0;  // >0 right, <0 left
    std::string_view format;
};

// Reads a small non-negative number; false when there is none or it is too large.
bool ReadNumber(std::string_view text, int limit, int& out) {
    // With three characters at most, v cannot pass 999 and so cannot overflow. Leading zeros count
    // too: "0001" is refused.
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > limit) return false;
    out = v;
    return true;
}

// "index[,alignment][:format]" between the braces.
std::optional<Spec> ParseSpec(std::string_view inside) {
    Spec spec;
    // The colon is searched first and the comma only before it, so a comma behind the colon
    // belongs to the format and is not taken for an alignment.
    size_t colon = inside.find(':');
    std::string_view head = inside.substr(0, colon);
    if (colon != std::string_view::npos) spec.format = inside.substr(colon + 1);
    size_t comma = head.find(',');
    std::string_view index = head.substr(0, comma);
    while (!index.empty() && index.back() == ' ') index.remove_suffix(1);
    if (!ReadNumber(index, 999, spec.index)) return std::nullopt;
    if (comma != std::string_view::npos) {
        std::string_view a = head.substr(comma + 1);
        while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
        bool left = !a.empty() && a.front() == '-';
        if (left) a.remove_prefix(1);
        int width = 0;
        if (!ReadNumber(a, kMaxWidth, width)) return std::nullopt;
        spec.alignment = left ? -width : width;
    }
    return spec;
}

// Cuts at most `optional` zeros from the end, which leaves the fixed decimals alone, then the
// point if no decimal remains. With two optional digits "2.50" becomes "2.5" and "3.00" becomes
// "3".
std::string TrimDecimals(std::string text, int optional) {
    size_t point = text.find('.');
    if (point == std::string::npos) return text;
    size_t keep = text.size();
    for (int i = 0; i < optional && keep > point + 1 && text[keep - 1] == '0'; ++i) --keep;
    if (keep == point + 1) --keep;
    text.erase(keep);
    return text;
}

// Custom numeric patterns of '0', '#' and '.'.
std::optional<std::string> Custom(double value, bool whole, long long integer, std::string_view pattern) {
    size_t point = pattern.find('.');
    std::string_view intPart = pattern.substr(0, point);
    std::string_view decPart = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    int minDigits = 0, fixed = 0, optional = 0;
    for (char c : intPart) {
        if (c == '0') ++minDigits;
        else if (c != '#') return std::nullopt;
    }
    // Fixed decimals have to come before optional ones, because TrimDecimals can only cut from the
    // end.
    for (char c : decPart) {
        if (c == '0') {
            if (optional > 0) return std::nullopt;  // "0.#0" is not a pattern anyone writes
            ++fixed;
        } else if (c == '#') {
            ++optional;
        } else {
            return std::nullopt;
        }
    }
    if (minDigits > kMaxWidth || fixed + optional > kMaxWidth) return std::nullopt;
    int decimals = fixed + optional;
    // Whole numbers without decimals stay integers here: a double cannot hold every long long
    // beyond 2^53 exactly.
    if (whole && decimals == 0) return ZeroPadded(integer, minDigits);
    bool negative = std::signbit(value) && value != 0.0;
    // The zero fill counts the whole text, so the point, the decimals and the sign need room as
    // well. For -2.5 by "00.0" the width is 2 + 2 + 1 = 5, which gives "-02.5".
    int width = minDigits + (decimals > 0 ? decimals + 1 : 0) + (negative ? 1 : 0);
    std::string text = fmt::format("{:0{}.{}f}", value, width, decimals);
    text = TrimDecimals(std::move(text), optional);
    // This has to follow the trimming: 0.5 by "#.##" goes from "0.50" to "0.5" to ".5". The next
    // line does the same behind a minus sign.
    if (minDigits == 0 && (text.rfind("0.", 0) == 0 || text == "0")) text.erase(0, 1);  // "#.##" drops a lone 0
    if (minDigits == 0 && text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

// Strings and booleans return before the format is looked at, so a format on them is ignored, not
// refused. An empty optional means that the number's format is not supported.
std::optional<std::string> FormatOne(const Arg& arg, std::string_view format) {
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (const auto* b = std::get_if<bool>(&arg)) return std::string(*b ? "True" : "False");
    bool whole = std::holds_alternative<long long>(arg);
    long long integer = whole ? std::get<long long>(arg) : 0;
    double value = whole ? static_cast<double>(integer) : std::get<double>(arg);
    if (format.empty()) return whole ? fmt::format("{}", integer) : fmt::format("{}", value);
    char kind = format.front();
    int digits = -1;
    if (kind == 'F' || kind == 'f' || kind == 'D' || kind == 'd') {
        std::string_view n = format.substr(1);
        // A bare F means 2 decimals and a bare D no minimum of digits; otherwise -1 stands until
        // ReadNumber has filled in the count.
        digits = n.empty() ? (kind == 'F' || kind == 'f' ? 2 : 0) : -1;
        if (!n.empty() && !ReadNumber(n, kMaxWidth, digits)) return std::nullopt;
        if (kind == 'F' || kind == 'f') return Fixed(value, digits);
        if (!whole) return std::nullopt;  // whole-number format on a fraction
        return ZeroPadded(integer, digits);
    }
    return Custom(value, whole, integer, format);
}

// Only the first 200 characters go to the log, while the caller gets the whole text back.
std::string Fail(std::string_view format, const std::string& why) {
    engine::Log::Error("TextFormat: " + why + " in \"" + std::string(format.substr(0, 200)) +
                       "\"; the text is left as written");
    return std::string(format);
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const Arg> args) {
    if (format.size() > kMaxFormatLength)
        return Fail(format, "a format longer than " + std::to_string(kMaxFormatLength) + " characters");
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return Fail(format, "a '}' without its '{' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The nearest '}' ends the placeholder, so a format inside the braces cannot contain one
        // itself.
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return Fail(format, "a '{' without its '}' at " + std::to_string(i));
        std::optional<Spec> spec = ParseSpec(format.substr(i + 1, close - i - 1));
        if (!spec) return Fail(format, "a malformed placeholder at " + std::to_string(i));
        if (static_cast<size_t>(spec->index) >= args.size())
            return Fail(format, "placeholder {" + std::to_string(spec->index) + "} with only " +
                                    std::to_string(args.size()) + " arguments");
        std::optional<std::string> text = FormatOne(args[static_cast<size_t>(spec->index)], spec->format);
        if (!text) return Fail(format, "the format '" + std::string(spec->format) + "' is not supported");
        // The alignment is a minimum width: longer text is written in full, not cut.
        if (spec->alignment > 0)
            out += fmt::format("{:>{}}", *text, spec->alignment);
        else if (spec->alignment < 0)
            out += fmt::format("{:<{}}", *text, -spec->alignment);
        else
            out += *text;
        // Continues at the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

// A count out of range is logged and clamped, so a number is still written; this differs from the
// placeholder path, where ReadNumber refuses the format.
std::string Fixed(double value, int decimals) {
    if (decimals < 0 || decimals > kMaxWidth) {
        engine::Log::Error("TextFormat::Fixed: " + std::to_string(decimals) + " decimals is out of range (0.." +
                           std::to_string(kMaxWidth) + ")");
        decimals = decimals < 0 ? 0 : kMaxWidth;
    }
    return fmt::format("{:.{}f}", value, decimals);
}

std::string ZeroPadded(long long value, int digits) {
    if (digits < 0 || digits > kMaxWidth) {
        engine::Log::Error("TextFormat::ZeroPadded: " + std::to_string(digits) + " digits is out of range (0.." +
                           std::to_string(kMaxWidth) + ")");
        digits = digits < 0 ? 0 : kMaxWidth;
    }
    // The sign takes one place of the width, so a negative number gets one more: -5 with 2 digits
    // uses width 3 and gives "-05".
    return fmt::format("{:0{}d}", value, digits + (value < 0 ? 1 : 0));
}

std::string Time(double seconds, std::string_view pattern) {
    if (pattern.size() > kMaxFormatLength) return Fail(pattern, "a time pattern too long");
    if (!std::isfinite(seconds)) {
        engine::Log::Error("TextFormat::Time: the time is not a number; 0 is shown");
        seconds = 0.0;
    }
    constexpr double kMaxSeconds = 1e12;  // far beyond any timer; keeps the cast defined
    long long total = seconds > 0.0 ? static_cast<long long>(std::floor(std::min(seconds, kMaxSeconds))) : 0;
    bool hasHours = pattern.find('h') != std::string_view::npos;
    long long hours = total / 3600;
    // For 3725 seconds total / 60 is 62; with hours in the pattern 62 % 60 leaves 2. The search
    // for 'h' also finds one inside quoted text.
    long long minutes = hasHours ? (total / 60) % 60 : total / 60;
    long long secs = total % 60;
    std::string out;
    bool quoted = false;
    // The loop has no increment of its own, since each branch consumes one or two characters.
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {  // 'literal text'
            quoted = !quoted;
            ++i;
        } else if (c == '\\' && i + 1 < pattern.size()) {  // \: escapes one character
            out += pattern[i + 1];
            i += 2;
        } else if (!quoted && (c == 'h' || c == 'm' || c == 's')) {
            // Letters are taken in pairs, so a run of three is a pair and a single: "mmm" at 5
            // minutes gives "055".
            bool two = i + 1 < pattern.size() && pattern[i + 1] == c;
            long long v = c == 'h' ? hours : c == 'm' ? minutes : secs;
            out += ZeroPadded(v, two ? 2 : 1);
            i += two ? 2 : 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Smaller units are cut off, not rounded: 3725 gives "1h 2m", 119 gives "1m" and 59.9 gives "59s".
// Negative and non-finite input reads as 0 without a log entry.
std::string Duration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    auto total = static_cast<long long>(std::floor(std::min(seconds, 1e12)));
    if (total >= 3600) return Format("{0}h {1}m", total / 3600, (total / 60) % 60);
    if (total >= 60) return Format("{0}m", total / 60);
    return Format("{0}s", total);
}

}  // namespace barkeep::TextFormat
