/*
 * Does the JSON work beneath the payload templates: WritePayload drives JsonOut to build a value
 * inside a PayloadDocument, and ReadPayload drives JsonIn to take a stored value apart. Both are
 * light cursors that point into JSON owned elsewhere, and a child cursor comes from Member or
 * Element. A failed read leaves the output untouched and goes through Warn, which raises a counter
 * shared by all readers. DbConnection compares that counter before and after a read to learn
 * whether any nested value failed.
 */
#include "game/framework/save/Payload.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/Base64.h"

namespace barkeep {
namespace {

// The names carry their article because Warn puts them straight after "holds".
const char* KindName(const nlohmann::ordered_json& v) {
    switch (v.type()) {
        case nlohmann::ordered_json::value_t::null: return "null";
        case nlohmann::ordered_json::value_t::object: return "an object";
        case nlohmann::ordered_json::value_t::array: return "an array";
        case nlohmann::ordered_json::value_t::string: return "a string";
        case nlohmann::ordered_json::value_t::boolean: return "a bool";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned: return "an integer";
        case nlohmann::ordered_json::value_t::number_float: return "a number with a fraction";
        default: return "an unsupported value";
    }
}

}  // namespace

// --- JsonOut --------------------------------------------------------------------------------------

void JsonOut::Null() { *value_ = nullptr; }
void JsonOut::Integer(std::int64_t value) { *value_ = value; }
void JsonOut::Unsigned(std::uint64_t value) { *value_ = value; }

void JsonOut::Float(float value) {
    if (!std::isfinite(value)) {
        *value_ = static_cast<double>(value);  // the printer logs it and writes null
        return;
    }
    // The shortest text that reads back as this float, read as a double: 0.1f is stored as 0.1,
    // not 0.100000001490116.
    char text[32];
    // to_chars writes no terminator, but strtod needs one. The shortest form of a float takes far
    // fewer than 32 characters, so there is room for it.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    *value_ = std::strtod(text, nullptr);
}

void JsonOut::Double(double value) { *value_ = value; }
void JsonOut::Bool(bool value) { *value_ = value; }
void JsonOut::String(std::string_view value) { *value_ = std::string(value); }
void JsonOut::Bytes(std::span<const std::uint8_t> bytes) { *value_ = EncodeBase64(bytes); }

// An existing object keeps its members, which lets Member call this each time. A value of another
// kind is replaced.
void JsonOut::Object() {
    if (!value_->is_object()) *value_ = nlohmann::ordered_json::object();
}
void JsonOut::Array() {
    if (!value_->is_array()) *value_ = nlohmann::ordered_json::array();
}

// The result points into this object's storage, which may move when another member is added.
// Finish writing one member before asking for the next, as WritePayload does.
JsonOut JsonOut::Member(std::string_view name) {
    Object();
    return JsonOut((*value_)[std::string(name)]);
}

JsonOut JsonOut::Element() {
    Array();
    // The null is a placeholder that the returned writer fills in. A later Element call may move
    // the storage, so the same order of use applies here.
    value_->push_back(nullptr);
    return JsonOut(value_->back());
}

// --- JsonIn ---------------------------------------------------------------------------------------

bool JsonIn::IsNull() const { return value_ && value_->is_null(); }
bool JsonIn::IsObject() const { return value_ && value_->is_object(); }
bool JsonIn::IsArray() const { return value_ && value_->is_array(); }

// Climbs to the root reader, whose name is the database key, and adds one step per level on the
// way back: key "wallet", member "Items", index 2 gives "wallet.Items[2]". Every parent reader
// must still be alive.
std::string JsonIn::Path() const {
    std::string path = parent_ ? parent_->Path() : std::string();
    if (isIndex_) {
        path += '[';
        path += std::to_string(index_);
        path += ']';
    } else {
        if (parent_) path += '.';
        path += name_;
    }
    return path;
}

namespace {
// Never reset, so only the difference between two readings means anything.
std::uint64_t warningCount = 0;
}  // namespace

std::uint64_t JsonIn::WarningCount() { return warningCount; }

void JsonIn::Warn(std::string_view expected) const {
    ++warningCount;
    std::string text = "Save data \"";
    text += Path();
    text += "\" holds ";
    text += value_ ? KindName(*value_) : "nothing";
    text += " where ";
    text += expected;
    text += " was expected; the default value is used";
    VaskelLogger::LogWarning(text);
}

// Accepts a number only inside min..max: for -128..127, a stored 200 is refused with a warning and
// `out` keeps its value.
bool JsonIn::ReadInteger(std::int64_t& out, std::int64_t min, std::int64_t max, std::string_view typeName) const {
    if (value_) {
        // The library counts unsigned values as integers too, so they are excluded here and
        // handled below. Parsed text gives unsigned for 5 and signed for -5, while a value stored
        // through Integer is signed, so both branches are needed.
        if (value_->is_number_integer() && !value_->is_number_unsigned()) {
            const auto v = value_->get<std::int64_t>();
            if (v >= min && v <= max) return out = v, true;
        } else if (value_->is_number_unsigned()) {
            const auto v = value_->get<std::uint64_t>();
            // The max >= 0 test guards the cast, since a negative max would turn into a huge
            // unsigned limit.
            if (max >= 0 && v <= static_cast<std::uint64_t>(max)) return out = static_cast<std::int64_t>(v), true;
        } else if (value_->is_number_float()) {
            // A whole number written with a fraction part ("3.0") still reads as an integer.
            const double d = value_->get<double>();
            // 3.0 passes and becomes 3; 3.5 differs from its truncated value and falls through to
            // the warning.
            if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(min) &&
                d <= static_cast<double>(max))
                return out = static_cast<std::int64_t>(d), true;
        }
    }
    Warn(std::string("a value of type ") + std::string(typeName));
    return false;
}

bool JsonIn::ReadUnsigned(std::uint64_t& out, std::uint64_t max, std::string_view typeName) const {
    if (value_ && value_->is_number_unsigned()) {
        const auto v = value_->get<std::uint64_t>();
        // With a max of 255, a stored 300 fails here and goes on to the warning.
        if (v <= max) return out = v, true;
    } else if (value_ && value_->is_number_integer() && value_->get<std::int64_t>() >= 0) {
        const auto v = static_cast<std::uint64_t>(value_->get<std::int64_t>());
        if (v <= max) return out = v, true;
    }
    Warn(std::string("a value of type ") + std::string(typeName));
    return false;
}

bool JsonIn::ReadDouble(double& out) const {
    // Any JSON number will do, so a stored 5 reads as 5.0.
    if (value_ && value_->is_number()) return out = value_->get<double>(), true;
    Warn("a number");
    return false;
}

bool JsonIn::ReadBool(bool& out) const {
    // Only true and false are accepted; a stored 0 or 1 gives a warning.
    if (value_ && value_->is_boolean()) return out = value_->get<bool>(), true;
    Warn("a bool");
    return false;
}

bool JsonIn::ReadString(std::string& out) const {
    if (value_ && value_->is_string()) return out = value_->get<std::string>(), true;
    Warn("a string");
    return false;
}

bool JsonIn::ReadBytes(std::vector<std::uint8_t>& out) const {
    if (value_ && value_->is_string()) {
        // Text that does not decode gives no bytes, and `out` is then left as it was.
        if (auto bytes = DecodeBase64(value_->get_ref<const std::string&>())) {
            out = std::move(*bytes);
            return true;
        }
        Warn("a Base64 byte array");
        return false;
    }
    Warn("a Base64 byte array");
    return false;
}

bool JsonIn::ExpectObject(std::string_view typeName) const {
    if (IsObject()) return true;
    Warn(std::string("an object (") + std::string(typeName) + ")");
    return false;
}

bool JsonIn::ExpectArray(std::string_view typeName) const {
    if (IsArray()) return true;
    Warn(std::string("an array (") + std::string(typeName) + ")");
    return false;
}

// The returned reader keeps a pointer to this one and a view of `name`, so both must outlive it. A
// missing member, or a value that is not an object, gives a reader that is not Present but still
// knows its path.
JsonIn JsonIn::Member(std::string_view name) const {
    const nlohmann::ordered_json* found = nullptr;
    if (IsObject()) {
        auto it = value_->find(std::string(name));
        if (it != value_->end()) found = &*it;
    }
    return JsonIn(found, this, name, 0, false);
}

size_t JsonIn::Size() const { return IsArray() ? value_->size() : 0; }

JsonIn JsonIn::Element(size_t index) const {
    // An index past the end gives an empty reader instead of touching the array; a warning from it
    // says "nothing" and still shows the index.
    const nlohmann::ordered_json* element = IsArray() && index < value_->size() ? &(*value_)[index] : nullptr;
    return JsonIn(element, this, {}, index, true);
}

void JsonIn::ForEachMember(const std::function<void(std::string_view, const JsonIn&)>& visit) const {
    if (!IsObject()) return;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        const std::string& key = it.key();
        // The member's name is a view of the key inside the JSON, and its parent is this reader,
        // so the visitor should not keep the reader after the call.
        visit(key, JsonIn(&*it, this, key, 0, false));
    }
}

// --- PayloadDocument ------------------------------------------------------------------------------

PayloadDocument::PayloadDocument() : json_(std::make_unique<nlohmann::ordered_json>()) {}
// The destructor and moves are defined here because the header only forward-declares the JSON
// type, and unique_ptr needs the full type to delete it.
PayloadDocument::~PayloadDocument() = default;
PayloadDocument::PayloadDocument(PayloadDocument&&) noexcept = default;
PayloadDocument& PayloadDocument::operator=(PayloadDocument&&) noexcept = default;

// A document that was moved from has no JSON value and counts as null.
bool PayloadDocument::IsNull() const { return !json_ || json_->is_null(); }

// Unlike IsNull, this needs the JSON value to be there, so don't call it on a document that was
// moved from.
std::string PayloadDocument::Text() const { return engine::platform::PrintSaveLayout(*json_); }

}  // namespace barkeep
