#pragma once
// The JSON form of save payloads, and reading it back.
//
// Supported payload types: integers (JSON integers), float and double (JSON numbers), bool,
// std::string, enumerations (their integer value), std::optional<T> (absent = null),
// std::shared_ptr<T> (null = null), records, std::vector<T> and std::array<T, N> (arrays),
// std::vector<std::uint8_t> (one string of padded standard Base64), and string-keyed maps,
// OrderedMap<V> (insertion order) or std::map<std::string, V> (key order), as JSON objects.
//
// A record declares its public fields once, next to the code that saves it (a header when several
// files save it, else the owner's .cpp), at namespace scope in the record's namespace:
//
//   struct QuestPosition { int CurrentQuestIndex = 0; };
//   BARKEEP_PAYLOAD_FIELDS(QuestPosition, CurrentQuestIndex)
//
// Fields are written in the listed order, each under its own name. A record whose JSON names
// differ from its C++ names writes the function the macro makes by hand:
//
//   template <class Visit> void BarkeepPayloadFields(Visit& visit, Data& r) { visit("__x", r.x_0_); }
//
// Reading back: members are matched to fields by name, unknown members are ignored, missing ones
// leave the field as constructed, null gives an absent optional / null pointer (and the default
// for strings, records and containers). A value that cannot be read as the asked type leaves the
// default and logs a warning naming the key and the path inside it ("wallet.Coins").

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/framework/utilities/OrderedMap.h"

namespace barkeep {

// Writes into one JSON value (which starts as null).
class JsonOut {
public:
    explicit JsonOut(nlohmann::ordered_json& target) : value_(&target) {}

    void Null();
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // Written with the fewest decimal digits that read back to the same float (0.1f -> 0.1).
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Bytes(std::span<const std::uint8_t> bytes);
    // Make the value an empty object / array (so an empty record or list is {} or []).
    void Object();
    void Array();
    // The member under `name` (the value becomes an object; an existing member is replaced).
    JsonOut Member(std::string_view name);
    // A new element at the end (the value becomes an array).
    JsonOut Element();

private:
    nlohmann::ordered_json* value_;
};

// Reads one JSON value; knows its path from the database key for warnings.
class JsonIn {
public:
    JsonIn(const nlohmann::ordered_json& value, std::string_view key) : value_(&value), name_(key) {}

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;

    // Each returns false and logs a warning naming the path when the value is not of the kind.
    bool ReadInteger(std::int64_t& out, std::int64_t min, std::int64_t max, std::string_view typeName) const;
    bool ReadUnsigned(std::uint64_t& out, std::uint64_t max, std::string_view typeName) const;
    bool ReadDouble(double& out) const;
    bool ReadBool(bool& out) const;
    bool ReadString(std::string& out) const;
    bool ReadBytes(std::vector<std::uint8_t>& out) const;
    bool ExpectObject(std::string_view typeName) const;
    bool ExpectArray(std::string_view typeName) const;

    // Object members: absent gives an empty reader (Present() false).
    JsonIn Member(std::string_view name) const;
    bool Present() const { return value_ != nullptr; }
    // Array elements.
    size_t Size() const;
    JsonIn Element(size_t index) const;
    // Object members in file order.
    void ForEachMember(const std::function<void(std::string_view name, const JsonIn& member)>& visit) const;

    // "key.Field[2].Other"
    std::string Path() const;
    void Warn(std::string_view expected) const;
    // Warnings given so far by every reader, so a caller can tell whether a read (of any depth)
    // met a value it could not use. Main thread only, as all save access.
    static std::uint64_t WarningCount();

private:
    JsonIn(const nlohmann::ordered_json* value, const JsonIn* parent, std::string_view name, size_t index, bool isIndex)
        : value_(value), parent_(parent), name_(name), index_(index), isIndex_(isIndex) {}

    const nlohmann::ordered_json* value_ = nullptr;
    const JsonIn* parent_ = nullptr;  // readers are stack temporaries of one read: parents outlive children
    std::string_view name_;
    size_t index_ = 0;
    bool isIndex_ = false;
};

// Owns one JSON value built from a payload.
class PayloadDocument {
public:
    PayloadDocument();
    ~PayloadDocument();
    PayloadDocument(PayloadDocument&&) noexcept;
    PayloadDocument& operator=(PayloadDocument&&) noexcept;

    nlohmann::ordered_json& Json() { return *json_; }
    const nlohmann::ordered_json& Json() const { return *json_; }
    JsonOut Out() { return JsonOut(*json_); }
    bool IsNull() const;
    // The value in the save layout (for tests and tools).
    std::string Text() const;

private:
    std::unique_ptr<nlohmann::ordered_json> json_;
};

namespace payload_detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Inner = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Inner = T; };
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type { using Inner = T; };
template <class T> struct IsStringMap : std::false_type {};
template <class V> struct IsStringMap<OrderedMap<V>> : std::true_type { using Inner = V; };
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type { using Inner = V; };

struct AnyVisit {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept Record = requires(AnyVisit& visit, T& record) { BarkeepPayloadFields(visit, record); };

}  // namespace payload_detail

// What a read gives for an absent key: zero, false, empty, absent, and for a record every saved
// field so (whatever the record's C++ initialisers say), as the save format's readers expect.
template <class T>
T ZeroedPayload();

// Types whose stored null still reads as a value (their zero): numbers, bools, enumerations.
template <class T>
inline constexpr bool IsPayloadValueType = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
void WritePayload(JsonOut out, const T& value);
// False (with a warning) when the value could not be read as T; `out` keeps what it held.
template <class T>
bool ReadPayload(const JsonIn& in, T& out);

template <class T>
T ZeroedPayload() {
    T value{};
    if constexpr (payload_detail::Record<T>) {
        auto visit = [](const char*, auto& field) { field = ZeroedPayload<std::remove_reference_t<decltype(field)>>(); };
        BarkeepPayloadFields(visit, value);
    }
    return value;
}

template <class T>
void WritePayload(JsonOut out, const T& value) {
    using namespace payload_detail;
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        out.Null();
    } else if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.Integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.Integer(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.Unsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out.String(std::string_view(value));
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (value) WritePayload(out, *value);
        else out.Null();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        out.Bytes(value);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out.Array();
        for (const auto& element : value) WritePayload(out.Element(), element);
    } else if constexpr (IsStringMap<T>::value) {
        out.Object();
        for (const auto& [key, element] : value) WritePayload(out.Member(key), element);
    } else if constexpr (Record<T>) {
        out.Object();
        // The visit only reads the fields.
        auto visit = [&out](const char* name, const auto& field) { WritePayload(out.Member(name), field); };
        BarkeepPayloadFields(visit, const_cast<T&>(value));
    } else {
        static_assert(sizeof(T) == 0, "not a payload type: declare its fields with BARKEEP_PAYLOAD_FIELDS");
    }
}

template <class T>
bool ReadPayload(const JsonIn& in, T& out) {
    using namespace payload_detail;
    if constexpr (std::is_same_v<T, bool>) {
        return in.ReadBool(out);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        std::int64_t v = 0;
        if (!in.ReadInteger(v, std::int64_t(std::numeric_limits<U>::min()),
                            std::int64_t(std::min<std::uint64_t>(std::numeric_limits<U>::max(), INT64_MAX)), "enum"))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        std::int64_t v = 0;
        if (!in.ReadInteger(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                            sizeof(T) == 4 ? "int" : "integer"))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::uint64_t v = 0;
        if (!in.ReadUnsigned(v, std::numeric_limits<T>::max(), "unsigned integer")) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!in.ReadDouble(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.IsNull()) {
            out.clear();
            return true;
        }
        return in.ReadString(out);
    } else if constexpr (IsOptional<T>::value) {
        if (in.IsNull()) {
            out.reset();
            return true;
        }
        typename IsOptional<T>::Inner inner{};
        if (!ReadPayload(in, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (in.IsNull()) {
            out.reset();
            return true;
        }
        auto inner = std::make_shared<typename IsSharedPtr<T>::Inner>();
        if (!ReadPayload(in, *inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        if (in.IsNull()) {
            out.clear();
            return true;
        }
        return in.ReadBytes(out);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        if (in.IsNull()) {
            out = T{};
            return true;
        }
        if (!in.ExpectArray("array")) return false;
        T result{};
        const size_t n = in.Size();
        if constexpr (IsVector<T>::value) result.resize(n);
        for (size_t i = 0; i < n && i < result.size(); ++i) ReadPayload(in.Element(i), result[i]);
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (in.IsNull()) {
            out = T{};
            return true;
        }
        if (!in.ExpectObject("map")) return false;
        T result{};
        in.ForEachMember([&result](std::string_view key, const JsonIn& member) {
            typename IsStringMap<T>::Inner element{};
            ReadPayload(member, element);
            result[std::string(key)] = std::move(element);
        });
        out = std::move(result);
        return true;
    } else if constexpr (Record<T>) {
        if (in.IsNull()) {
            out = T{};
            return true;
        }
        if (!in.ExpectObject("record")) return false;
        auto visit = [&in](const char* name, auto& field) {
            const JsonIn member = in.Member(name);
            if (member.Present()) ReadPayload(member, field);
        };
        BarkeepPayloadFields(visit, out);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "not a payload type: declare its fields with BARKEEP_PAYLOAD_FIELDS");
        return false;
    }
}

}  // namespace barkeep

// --- field lists ---------------------------------------------------------------------------------
#define BARKEEP_PP_EXPAND(x) x
#define BARKEEP_PP_FE_1(m, a) m(a)
#define BARKEEP_PP_FE_2(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_1(m, __VA_ARGS__))
#define BARKEEP_PP_FE_3(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_2(m, __VA_ARGS__))
#define BARKEEP_PP_FE_4(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_3(m, __VA_ARGS__))
#define BARKEEP_PP_FE_5(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_4(m, __VA_ARGS__))
#define BARKEEP_PP_FE_6(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_5(m, __VA_ARGS__))
#define BARKEEP_PP_FE_7(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_6(m, __VA_ARGS__))
#define BARKEEP_PP_FE_8(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_7(m, __VA_ARGS__))
#define BARKEEP_PP_FE_9(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_8(m, __VA_ARGS__))
#define BARKEEP_PP_FE_10(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_9(m, __VA_ARGS__))
#define BARKEEP_PP_FE_11(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_10(m, __VA_ARGS__))
#define BARKEEP_PP_FE_12(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_11(m, __VA_ARGS__))
#define BARKEEP_PP_FE_13(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_12(m, __VA_ARGS__))
#define BARKEEP_PP_FE_14(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_13(m, __VA_ARGS__))
#define BARKEEP_PP_FE_15(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_14(m, __VA_ARGS__))
#define BARKEEP_PP_FE_16(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_15(m, __VA_ARGS__))
#define BARKEEP_PP_FE_17(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_16(m, __VA_ARGS__))
#define BARKEEP_PP_FE_18(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_17(m, __VA_ARGS__))
#define BARKEEP_PP_FE_19(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_18(m, __VA_ARGS__))
#define BARKEEP_PP_FE_20(m, a, ...) m(a) BARKEEP_PP_EXPAND(BARKEEP_PP_FE_19(m, __VA_ARGS__))
#define BARKEEP_PP_PICK(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, \
                        name, ...)                                                                                  \
    name
#define BARKEEP_PP_FOR_EACH(m, ...)                                                                                 \
    BARKEEP_PP_EXPAND(BARKEEP_PP_PICK(__VA_ARGS__, BARKEEP_PP_FE_20, BARKEEP_PP_FE_19, BARKEEP_PP_FE_18,           \
                                      BARKEEP_PP_FE_17, BARKEEP_PP_FE_16, BARKEEP_PP_FE_15, BARKEEP_PP_FE_14,       \
                                      BARKEEP_PP_FE_13, BARKEEP_PP_FE_12, BARKEEP_PP_FE_11, BARKEEP_PP_FE_10,       \
                                      BARKEEP_PP_FE_9, BARKEEP_PP_FE_8, BARKEEP_PP_FE_7, BARKEEP_PP_FE_6,           \
                                      BARKEEP_PP_FE_5, BARKEEP_PP_FE_4, BARKEEP_PP_FE_3, BARKEEP_PP_FE_2,           \
                                      BARKEEP_PP_FE_1, )(m, __VA_ARGS__))
#define BARKEEP_PAYLOAD_VISIT_FIELD(field) visit(#field, record.field);

// Declares the saved fields of a record (up to 20; write the function by hand for more).
#define BARKEEP_PAYLOAD_FIELDS(Type, ...)                                          \
    template <class Visit>                                                        \
    [[maybe_unused]] void BarkeepPayloadFields(Visit& visit, Type& record) {      \
        BARKEEP_PP_FOR_EACH(BARKEEP_PAYLOAD_VISIT_FIELD, __VA_ARGS__)             \
    }
