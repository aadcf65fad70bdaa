/*
 * Turns JSON values into save text, and text back into one checked JSON object. Printing walks the
 * value recursively with one printer object, which appends to a single string and tallies what it
 * had to replace, so the caller gets a complete text and at most one log line. Parsing works in
 * stages: a scan of the raw text bounds the nesting, the library builds the value while a callback
 * notes repeated members, and the caller's output is assigned only after the checks have passed.
 */
#include "engine/platform/JsonText.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

// Bounds the recursion through Value, Object and Array. Text accepted under the parser's default
// limit of 256 stays well below it; values built in code can go past it.
constexpr int kMaxDepth = 512;

// Holds the text and the problem tally of one print run. Neither is reset, so each run needs a
// fresh Printer.
class Printer {
public:
    std::string out;

    void Value(const nlohmann::ordered_json& v, int depth) {
        using Type = nlohmann::ordered_json::value_t;
        // The root is at depth 0, so a value at depth 512 still prints and one at depth 513
        // becomes null.
        if (depth > kMaxDepth) {
            Problem("nesting deeper than 512 levels printed as null");
            out += "null";
            return;
        }
        switch (v.type()) {
            case Type::null:
                out += "null";
                break;
            case Type::boolean:
                out += v.get<bool>() ? "true" : "false";
                break;
            case Type::number_integer:
                Number(v.get<std::int64_t>());
                break;
            case Type::number_unsigned:
                Number(v.get<std::uint64_t>());
                break;
            case Type::number_float:
                Float(v.get<double>());
                break;
            case Type::string:
                String(v.get_ref<const std::string&>());
                break;
            case Type::object:
                Object(v, depth);
                break;
            case Type::array:
                Array(v, depth);
                break;
            case Type::binary:
                Problem("binary value printed as null");
                out += "null";
                break;
            case Type::discarded:
                Problem("discarded value printed as null");
                out += "null";
                break;
        }
    }

    // Called once after the walk: it logs the first problem's text and the total, so a value with
    // thousands of bad strings still gives one line.
    void ReportProblems() const {
        if (problems_ > 0) {
            Log::Error("PrintSaveLayout: " + firstProblem_ + " (" + std::to_string(problems_) +
                       " problem(s) in total)");
        }
    }

private:
    void Indent(int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

    // The caller has already written the indent or the key, so the opening brace goes out as is.
    // Members sit one level deeper, and the closing brace returns to this object's own indent.
    void Object(const nlohmann::ordered_json& v, int depth) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The comma goes before every member but the first, which leaves no trailing comma for
            // JSON readers to refuse.
            if (!first) out += ",\n";
            first = false;
            Indent(depth + 1);
            String(it.key());
            out += ": ";
            Value(it.value(), depth + 1);
        }
        out += '\n';
        Indent(depth);
        out += '}';
    }

    void Array(const nlohmann::ordered_json& v, int depth) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ",\n";
            first = false;
            Indent(depth + 1);
            Value(element, depth + 1);
        }
        out += '\n';
        Indent(depth);
        out += ']';
    }

    template <typename Int>
    void Number(Int n) {
        // A 64-bit integer needs at most 20 characters with its sign, so the conversion cannot run
        // out of room. to_chars writes no terminator, hence the append by end pointer.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        out.append(buffer, result.ptr);
    }

    void Float(double d) {
        if (!std::isfinite(d)) {
            Problem("NaN or infinity printed as null");
            out += "null";
            return;
        }
        // Shortest digits that read back to the same double; plain decimals for the everyday
        // range, exponent form only for very large or very small magnitudes.
        const double magnitude = std::fabs(d);
        // Zero needs its own test: it fails the lower bound and would otherwise print in exponent
        // form as "0e+00".
        const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
        // In the plain range there are at most 21 digits before the point, or a few zeros and
        // about 17 digits after it, so both forms fit easily.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d,
                                          plain ? std::chars_format::fixed : std::chars_format::scientific);
        const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
        out += text;
        // The shortest text for 2.0 is "2", which would read back as an integer; the suffix makes
        // it "2.0". Text like "1e+21" already has its exponent and is left alone.
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
    }

    // Length of the valid UTF-8 sequence starting at s[i], or 0 when it is malformed.
    static size_t Utf8Length(const std::string& s, size_t i) {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = byte(i);
        size_t length = 0;
        char32_t cp = 0;
        // C0 and C1 are left out because they could only start overlong two-byte forms, and bytes
        // from F5 up would pass U+10FFFF. The low bits of the lead byte begin the code point: C3
        // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return 0;
        }
        if (i + length > s.size()) return 0;
        for (size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // The lead byte ranges alone let some bad forms through: E0 80 80 decodes to 0, which is
        // overlong, and ED A0 80 decodes to the surrogate 0xD800.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (overlong || surrogate || cp > 0x10FFFF) return 0;
        return length;
    }

    // Writes keys and string values alike. Bytes from 0x80 up are checked and copied as whole
    // sequences; the others are ASCII and are escaped where JSON demands it.
    void String(const std::string& s) {
        out += '"';
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                const size_t length = Utf8Length(s, i);
                if (length == 0) {
                    Problem("invalid UTF-8 replaced with U+FFFD");
                    out += "\xEF\xBF\xBD";
                    // Only one byte is skipped, so a valid sequence right after a bad byte
                    // survives. A string ending in the cut-off pair E2 82 therefore gives two
                    // U+FFFD and counts as two problems.
                    ++i;
                } else {
                    out.append(s, i, length);
                    i += length;
                }
                continue;
            }
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
        }
        out += '"';
    }

    // Keeps the text of the first problem only, but counts them all.
    void Problem(const char* what) {
        if (problems_++ == 0) firstProblem_ = what;
    }

    size_t problems_ = 0;
    std::string firstProblem_;
};

}  // namespace

std::string PrintSaveLayout(const nlohmann::ordered_json& value) {
    Printer printer;
    printer.Value(value, 0);
    printer.out += '\n';
    printer.ReportProblems();
    // The member of a local object is not moved implicitly on return, so without std::move the
    // whole text would be copied.
    return std::move(printer.out);
}

namespace {

// The deepest nesting of arrays and objects in the text, counted without parsing (strings and
// their escapes are skipped), stopping as soon as it passes `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string and brackets
            // after it are not miscounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') {
            // Surplus closers can take the count below zero, but such text is not valid JSON and
            // the parser refuses it at that point.
            --depth;
        }
    }
    return deepest;
}

// Notes members that appear twice in one object, while the parser builds the value.
class DuplicateKeyFinder {
public:
    explicit DuplicateKeyFinder(std::vector<std::string>& found) : found_(found) {}

    // Keeps one Level per open container, in step with the parser's start and end events.
    // Returning true tells the parser to keep the value; false would drop it from the result.
    bool operator()(int /*depth*/, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
            case Event::object_start:
                // The container takes over the pending key as its name. Clearing the key keeps it
                // from sticking to later containers: in {"a":[{},{}]} the array is named "a" and
                // both objects stay nameless.
                open_.push_back(Level{true, {}, pendingKey_});
                pendingKey_.clear();
                break;
            case Event::array_start:
                open_.push_back(Level{false, {}, pendingKey_});
                pendingKey_.clear();
                break;
            case Event::object_end:
            case Event::array_end:
                if (!open_.empty()) open_.pop_back();
                break;
            case Event::key:
                if (!open_.empty() && open_.back().isObject && parsed.is_string()) {
                    pendingKey_ = parsed.get<std::string>();
                    // insert reports false for a key already seen in this object. In
                    // {"a":{"b":1,"b":2}} the second "b" adds "a.b"; a third would add it again.
                    if (!open_.back().keys.insert(pendingKey_).second) found_.push_back(PathTo(pendingKey_));
                }
                break;
            case Event::value:
                pendingKey_.clear();
                break;
        }
        return true;
    }

private:
    struct Level {
        bool isObject;
        std::set<std::string> keys;
        std::string name;  // the member this container is the value of
    };

    // Starts at 1 because the root has no name. Array elements are nameless and skipped, so a
    // repeat inside {"a":[{"b":1,"b":2}]} is also reported as "a.b", without an index.
    std::string PathTo(const std::string& key) const {
        std::string path;
        for (size_t i = 1; i < open_.size(); ++i) {
            if (open_[i].name.empty()) continue;
            path += open_[i].name;
            path += '.';
        }
        return path + key;
    }

    // A reference, because the parser works on its own copy of this object and the findings must
    // reach the caller's vector, which has to outlive the parse.
    std::vector<std::string>& found_;
    std::vector<Level> open_;
    // The key read last while its value has not started yet; empty otherwise.
    std::string pendingKey_;
};

}  // namespace

// On failure `out` keeps its old content. Error texts start with "it " so that callers can put
// their own subject in front; Preferences swaps that prefix for "the file ".
JsonParseResult ParseJsonObject(std::string_view text, nlohmann::ordered_json& out, int maxDepth) {
    JsonParseResult result;
    if (text.empty()) {
        result.error = "it is empty";
        return result;
    }
    if (NestingDepth(text, maxDepth) > maxDepth) {
        result.error = "it is nested deeper than " + std::to_string(maxDepth) + " levels";
        return result;
    }
    std::vector<std::string> duplicates;
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(text, DuplicateKeyFinder(duplicates), /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        result.error = "it is not valid JSON";
        return result;
    }
    if (!parsed.is_object()) {
        result.error = "it holds JSON that is not an object";
        return result;
    }
    out = std::move(parsed);
    result.ok = true;
    result.duplicateKeys = std::move(duplicates);
    return result;
}

}  // namespace engine::platform
