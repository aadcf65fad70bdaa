#include "engine/platform/JsonText.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

constexpr int kMaxDepth = 512;

class Printer {
public:
    std::string out;

    void Value(const nlohmann::ordered_json& v, int depth) {
        using Type = nlohmann::ordered_json::value_t;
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

    void ReportProblems() const {
        if (problems_ > 0) {
            Log::Error("PrintSaveLayout: " + firstProblem_ + " (" + std::to_string(problems_) +
                       " problem(s) in total)");
        }
    }

private:
    void Indent(int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

    void Object(const nlohmann::ordered_json& v, int depth) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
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
        const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d,
                                          plain ? std::chars_format::fixed : std::chars_format::scientific);
        const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
        out += text;
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
    }

    // Length of the valid UTF-8 sequence starting at s[i], or 0 when it is malformed.
    static size_t Utf8Length(const std::string& s, size_t i) {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = byte(i);
        size_t length = 0;
        char32_t cp = 0;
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
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (overlong || surrogate || cp > 0x10FFFF) return 0;
        return length;
    }

    void String(const std::string& s) {
        out += '"';
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                const size_t length = Utf8Length(s, i);
                if (length == 0) {
                    Problem("invalid UTF-8 replaced with U+FFFD");
                    out += "\xEF\xBF\xBD";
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
    return std::move(printer.out);
}

}  // namespace engine::platform
