/*
 * Checks content paths, reads files up to a size limit and parses JSON up to a nesting limit,
 * turning each refusal into a message for a load report. The path check works on the text of the
 * path alone, and the read does not call it, so callers run it first. Both parse overloads share
 * one template that feeds nlohmann's parser events through a depth counter into the library's DOM
 * builder. The result is handed over only after the whole text has parsed.
 */
#include "engine/serialize/ContentLimits.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/platform/File.h"

namespace engine {

bool StaysInsideFolder(std::string_view path) {
    if (path.empty()) return false;
    const std::filesystem::path p{std::string(path)};
    // The three tests differ on Windows: "C:b.json" has a root name and "\b.json" a root
    // directory, yet neither is absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    const std::filesystem::path normal = p.lexically_normal();
    // Normalizing moves any ".." that cannot be cancelled to the front, so the first element
    // decides: "a/../../b" becomes "../b" and is refused, while "a/../b" becomes "b".
    return normal.empty() || *normal.begin() != "..";
}

bool ReadContentFile(const std::string& fullPath, std::string& text, std::string& reason) {
    // The platform read refuses what is not a regular file and stops at the limit; only the
    // messages are content's own.
    switch (platform::File::ReadTextFile(fullPath, text, kMaxContentFileBytes)) {
        case platform::File::ReadStatus::Ok:
            return true;
        case platform::File::ReadStatus::Missing:
            reason = "file not found (" + fullPath + ")";
            break;
        case platform::File::ReadStatus::NotRegular:
            reason = "not a regular file (" + fullPath + ")";
            break;
        case platform::File::ReadStatus::TooLarge: {
            std::error_code ec;
            // The error_code overload does not throw. If the size cannot be read, the message
            // falls back to "more than" the limit.
            const auto size = std::filesystem::file_size(fullPath, ec);
            // Shifting right by 20 turns bytes into MiB: 67108864 >> 20 is 64.
            reason = "file is " + (ec ? std::string("more than ") + std::to_string(kMaxContentFileBytes) : std::to_string(size)) +
                     " bytes, over the " + std::to_string(kMaxContentFileBytes >> 20) + " MiB limit for content files (" +
                     fullPath + ")";
            break;
        }
        case platform::File::ReadStatus::Failed:
            reason = "file could not be read (" + fullPath + ")";
            break;
    }
    // Every failure ends here, so a caller does not see part of a file in `text`.
    text.clear();
    return false;
}

namespace {

// JSON pointer escaping of one key: "a/b" becomes "a~1b", so a slash inside a key is not taken for
// a path separator.
std::string Escaped(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Builds the document with nlohmann's own DOM builder, counting depth and the path of the value
// being read; parsing stops at the first array or object past the limit.
template <class Json>
class DepthLimitedSax {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    DepthLimitedSax(Json& out, int maxDepth, JsonProblem& problem)
        : dom_(out, false), maxDepth_(maxDepth), problem_(problem) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && dom_.number_float(v, s); }
    bool string(string_t& v) { return Value() && dom_.string(v); }
    bool binary(binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(string_t& k) {
        // Recorded before the value arrives, so a refusal inside that value can name its key.
        frames_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        problem_.path.clear();
        problem_.reason = std::string("malformed JSON: ") + ex.what();
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t next = 0;  // arrays: index of the next element
        std::string key;       // objects: the key being read
    };
    bool Value() {
        // Counts the element that is starting, so the index of the current element is next - 1.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
        return true;
    }
    bool Open(bool array) {
        Value();
        // Checked before the push: with a limit of 2, "[[[" is refused at the third bracket. For
        // {"a":[1,[2]]} the path comes out as "/a/1", because the inner array was already counted
        // as the second element.
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            std::string path;
            for (const Frame& f : frames_)
                path += "/" + (f.array ? std::to_string(f.next - 1) : Escaped(f.key));
            problem_.path = path;
            problem_.reason = "JSON nested deeper than " + std::to_string(maxDepth_) + " arrays and objects";
            return false;
        }
        frames_.push_back({array, 0, {}});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int maxDepth_;
    JsonProblem& problem_;
    std::vector<Frame> frames_;
};

template <class Json>
bool Parse(std::string_view text, Json& out, JsonProblem& problem, int maxDepth) {
    problem = {};
    // Parsing goes into a local document, so `out` keeps its old value when the text is refused.
    Json doc;
    DepthLimitedSax<Json> sax(doc, maxDepth, problem);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {
        problem.reason = std::string("malformed JSON: ") + e.what();
        ok = false;
    }
    if (!ok) {
        // Keeps the reason already given by the depth check or the syntax error and fills in a
        // general one only when there is none.
        if (problem.reason.empty()) problem.reason = "malformed JSON";
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace

bool ParseContentJson(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth) {
    return Parse(text, out, problem, maxDepth);
}

bool ParseContentJson(std::string_view text, nlohmann::ordered_json& out, JsonProblem& problem, int maxDepth) {
    return Parse(text, out, problem, maxDepth);
}

}  // namespace engine
