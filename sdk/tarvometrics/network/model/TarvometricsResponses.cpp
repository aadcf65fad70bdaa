/*
 * Turns answer texts into response records. Each Parse opens the body as a JSON object and reads
 * the members it knows through a Reader, stopping at the first one of the wrong type. Names match
 * in any case, a missing or null member leaves the record's value as it was, and unknown members
 * are ignored. After a false result the record may be partly filled and should not be used.
 */
#include "sdk/tarvometrics/network/model/TarvometricsResponses.h"

#include <cctype>
#include <limits>

#include "engine/platform/JsonText.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::Model {
namespace {

constexpr int kMaxDepth = 32;

bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    // The casts matter: tolower is undefined for negative values, and a plain char above 127 can
    // be negative.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    // Both names must end together: "seid" matches "SeID", "sei" does not.
    return i == a.size() && !b[i];
}

// The value of the member named `name` in any case, or null.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& j, const char* name) {
    // A scan instead of find, since the case may differ. If a body has both "error" and "Error",
    // the one that comes first wins.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (SameName(it.key(), name)) return &it.value();
    return nullptr;
}

// Holds references only, so the JSON value and the error text must outlive it.
struct Reader {
    const nlohmann::ordered_json& j;
    std::string& error;

    bool Text(const char* name, std::string& out) {
        const auto* v = Member(j, name);
        if (!v || v->is_null()) return true;
        if (!v->is_string()) return Fail(name, "text");
        out = v->get<std::string>();
        return true;
    }
    bool Int(const char* name, int& out) {
        const auto* v = Member(j, name);
        if (!v || v->is_null()) return true;
        // The range is checked before narrowing, so 2147483648 is refused instead of wrapping. 3.0
        // is refused too, as it is stored as a floating-point number.
        if (!v->is_number_integer() || v->get<long long>() < std::numeric_limits<int>::min() ||
            v->get<long long>() > std::numeric_limits<int>::max())
            return Fail(name, "a whole number");
        out = v->get<int>();
        return true;
    }
    bool Bool(const char* name, bool& out) {
        const auto* v = Member(j, name);
        if (!v || v->is_null()) return true;
        if (!v->is_boolean()) return Fail(name, "true or false");
        out = v->get<bool>();
        return true;
    }
    // Returns false so a reader can report and leave in one statement. The text "5" for SeNo gives
    // "member SeNo is not a whole number".
    bool Fail(const char* name, const char* what) {
        error = std::string("member ") + name + " is not " + what;
        return false;
    }
};

bool Open(const std::string& body, nlohmann::ordered_json& j, std::string& error) {
    const auto r = engine::platform::ParseJsonObject(body, j, kMaxDepth);
    if (!r.ok) error = r.error;
    return r.ok;
}

}  // namespace

bool Parse(const std::string& body, TarvometricsResponseNewSession& out, std::string& error) {
    nlohmann::ordered_json j;
    if (!Open(body, j, error)) return false;
    Reader r{j, error};
    // && stops at the first failure, so the error names the first bad member in this order.
    return r.Text("Error", out.Error) && r.Text("GaID", out.GaID) && r.Text("BuID", out.BuID) &&
           r.Text("DeID", out.DeID) && r.Text("GeID", out.GeID) && r.Text("SeID", out.SeID) && r.Int("SeNo", out.SeNo);
}

bool Parse(const std::string& body, TarvometricsResponseHandleRemoteConfig& out, std::string& error) {
    nlohmann::ordered_json j;
    if (!Open(body, j, error)) return false;
    Reader r{j, error};
    if (!(r.Text("Error", out.Error) && r.Bool("T", out.T) && r.Text("ExID", out.ExID) && r.Text("ExIDX", out.ExIDX)))
        return false;
    // Kept as a JSON tree because its keys are not known here. Anything but an object is refused,
    // as the values are later looked up by key.
    if (const auto* rc = Member(j, "Rc"); rc && !rc->is_null()) {
        if (!rc->is_object()) return r.Fail("Rc", "an object");
        out.Rc = *rc;
    }
    return true;
}

bool Parse(const std::string& body, TarvometricsResponseHandleAttribution& out, std::string& error) {
    nlohmann::ordered_json j;
    if (!Open(body, j, error)) return false;
    // Only Error is looked at, so {} is a valid answer; the custom-event answer below is read the
    // same way.
    return Reader{j, error}.Text("Error", out.Error);
}

bool Parse(const std::string& body, TarvometricsResponseCustomEvent& out, std::string& error) {
    nlohmann::ordered_json j;
    if (!Open(body, j, error)) return false;
    return Reader{j, error}.Text("Error", out.Error);
}

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::Model
