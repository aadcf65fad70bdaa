// Reading content JSON: field values, object trees (scenes, templates, copies) and assets.
// Every problem is reported with the file and the JSON path of the offending value; a bad value
// leaves its field as it was.

#include "engine/serialize/ContentReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/File.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/ContentLimits.h"
#include "engine/serialize/ContentWriter.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TemplateRef.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Appends one key to a JSON pointer, escaping "~" and "/" so the path stays unambiguous: "/fields"
// and "a/b" give "/fields/a~1b".
std::string Child(const std::string& path, std::string_view key) {
    std::string out = path;
    out += '/';
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// The article is part of each phrase, so it fits straight after "found " in a message. Signed and
// unsigned storage both read as "an integer", since that split is the parser's and not the file's.
const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// Where references in the text being read can point.
struct ReadContext {
    std::string file;
    // Must be set before any value is read, since Error() uses it unchecked.
    LoadReport* report = nullptr;
    // When null, {"asset": path} references are refused with a message.
    AssetDatabase* assets = nullptr;
    // When null, template references fall back to the asset database's template source, and
    // without that they keep only their path.
    Content* content = nullptr;
    // Null while no object tree is being filled, and then {"ref": id} is refused. FillTree points
    // it at the finished id table.
    const std::unordered_map<int64_t, Object*>* ids = nullptr;  // local ids of the tree being read
    bool copy = false;  // Instantiate's form: {"live": [index, generation]} allowed

    void Error(const std::string& path, std::string reason) const { report->Add(file, path, std::move(reason)); }
};

bool ReadInt64(const Json& j, int64_t& out) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values, and the
    // parser stores non-negative integers as unsigned. Without the limit check 9223372036854775808
    // would turn negative. A number written as 3.0 is stored as a float and is refused.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    return false;
}

bool ReadIntValue(const Json& j, const std::string& path, const ReadContext& ctx, int& out) {
    int64_t v = 0;
    if (!ReadInt64(j, v)) {
        ctx.Error(path, std::string("expected an integer, found ") + JsonKind(j));
        return false;
    }
    // The comparison is made in 64 bits before narrowing, so 2147483648 is reported instead of
    // wrapping to a negative int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ctx.Error(path, "integer " + std::to_string(v) + " is out of range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadFloatValue(const Json& j, const std::string& path, const ReadContext& ctx, float& out) {
    if (!j.is_number()) {
        ctx.Error(path, std::string("expected a number, found ") + JsonKind(j));
        return false;
    }
    double d = j.get<double>();
    // Converting a double beyond the float range is undefined, so 1e39 is refused here (the
    // largest float is about 3.4e38). Integers are accepted as well, as is_number() covers them.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        ctx.Error(path, "number is out of the float range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// A number that may also be "inf" or "-inf" (curve tangents of step keys).
bool ReadTangent(const Json& j, const std::string& path, const ReadContext& ctx, float& out) {
    // JSON has no literal for infinity, so it is spelled as a string. Any other string falls
    // through to ReadFloatValue, which reports that a number was expected.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "inf" || s == "-inf") {
            out = (s == "inf" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
            return true;
        }
    }
    return ReadFloatValue(j, path, ctx, out);
}

// Reads between minCount and N numbers. With N = 4 and minCount = 3, a caller accepts [x, y, z]
// and keeps its own preset fourth value. The "3 or 4" wording of the message fits a range of two
// neighbouring counts.
template <size_t N>
bool ReadFloats(const Json& j, const std::string& path, const ReadContext& ctx, float (&out)[N], size_t minCount = N) {
    if (!j.is_array() || j.size() < minCount || j.size() > N) {
        std::string expected = minCount == N ? std::to_string(N) : std::to_string(minCount) + " or " + std::to_string(N);
        ctx.Error(path, "expected an array of " + expected + " numbers, found " +
                            (j.is_array() ? std::to_string(j.size()) + " elements" : std::string(JsonKind(j))));
        return false;
    }
    // Elements are collected aside first, so [1, 2, "x"] leaves `out` as it was instead of
    // changing two of its three numbers.
    float tmp[N] = {};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!ReadFloatValue(j[i], Child(path, i), ctx, tmp[i])) return false;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = tmp[i];  // missing trailing values keep the caller's
    return true;
}

// Resolves a reference value to an object. Returns false (after reporting) when the value is
// not a valid reference; `out` is null for a null reference.
bool ReadReference(const Json& j, const std::string& path, const ReadContext& ctx, Object*& out) {
    out = nullptr;
    if (j.is_null()) return true;
    // Exactly one key is allowed, so a reference cannot name both an id and an asset.
    if (!j.is_object() || j.size() != 1) {
        ctx.Error(path, R"(expected a reference: {"ref": id}, {"asset": path} or null)");
        return false;
    }
    if (auto it = j.find("ref"); it != j.end()) {
        int64_t id = 0;
        if (!ReadInt64(*it, id)) {
            ctx.Error(Child(path, "ref"), "a reference id must be an integer");
            return false;
        }
        if (!ctx.ids) {
            ctx.Error(path, "references to scene objects are not allowed here (only assets)");
            return false;
        }
        // Objects and components share one id table, so an id can lead to either. Whether the
        // result fits the field is decided by the caller.
        auto found = ctx.ids->find(id);
        if (found == ctx.ids->end()) {
            ctx.Error(path, "dangling reference: no object or component with id " + std::to_string(id));
            return false;
        }
        out = found->second;
        return true;
    }
    if (auto it = j.find("asset"); it != j.end()) {
        if (!it->is_string()) {
            ctx.Error(Child(path, "asset"), "an asset path must be a string");
            return false;
        }
        if (!ctx.assets) {
            ctx.Error(path, "no asset database to load assets from");
            return false;
        }
        const std::string& assetPath = it->get_ref<const std::string&>();
        // Problems inside the asset's own file go to the same report. When this runs while another
        // asset is being filled, the call only creates and queues the new asset, and the outermost
        // LoadAsset fills it later; the pointer can be stored already.
        out = ctx.assets->LoadAsset(assetPath, ctx.report);
        if (!out) {
            ctx.Error(path, "unknown asset '" + assetPath + "'");
            return false;
        }
        return true;
    }
    // Outside a copy this form is refused, as an index and generation mean something only while
    // the program runs. A malformed pair falls through to the general message below.
    if (auto it = j.find("live"); it != j.end() && ctx.copy) {
        int64_t index = 0, generation = 0;
        if (it->is_array() && it->size() == 2 && ReadInt64((*it)[0], index) && ReadInt64((*it)[1], generation)) {
            out = Object::Find(ObjectId{static_cast<uint32_t>(index), static_cast<uint32_t>(generation)});
            return true;  // a gone object copies as null
        }
    }
    ctx.Error(path, R"(expected a reference: {"ref": id}, {"asset": path} or null)");
    return false;
}

// Declared ahead because values and fields recurse into each other: a record field holds further
// fields, and a list holds further values.
bool ReadValueJson(const TypeDesc& type, void* field, const Json& j, const std::string& path, const ReadContext& ctx);

// Applies each key of `j` to the matching field of `self`, which must be the address of the part
// of type `cls`. Fields the JSON does not mention keep their values. An unknown or bad field is
// reported and the rest are still read, so false only means that `j` was not an object.
bool ReadFieldsJson(const ClassInfo& cls, void* self, const Json& j, const std::string& path, const ReadContext& ctx,
                    std::string_view skipKey = {}) {
    if (!j.is_object()) {
        ctx.Error(path, std::string("expected an object of fields, found ") + JsonKind(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!skipKey.empty() && it.key() == skipKey) continue;
        const FieldInfo* field = cls.FindField(it.key());
        if (!field) {
            ctx.Error(Child(path, it.key()), "unknown field '" + it.key() + "' of class " + cls.Name());
            continue;
        }
        // The result is dropped on purpose: the problem is already in the report, and one bad
        // field does not stop its neighbours.
        ReadValueJson(*field->type, field->access(self), it.value(), Child(path, it.key()), ctx);
    }
    return true;
}

bool ReadRecord(const TypeDesc& type, void* field, const Json& j, const std::string& path, const ReadContext& ctx) {
    // Looked up by C++ type and not by name, since the field's type is fixed. The record is then
    // updated in place, key by key.
    const ClassInfo* cls = ClassRegistry::Instance().FindClass(type.classType);
    if (!cls) {
        ctx.Error(path, "the record type " + type.name + " is not registered");
        return false;
    }
    return ReadFieldsJson(*cls, field, j, path, ctx);
}

bool ReadPolymorphic(const TypeDesc& type, void* field, const Json& j, const std::string& path,
                     const ReadContext& ctx) {
    // Null empties the field, while an error further down leaves the object it held before.
    if (j.is_null()) {
        type.polySet(field, nullptr, nullptr);
        return true;
    }
    auto typeIt = j.is_object() ? j.find("$type") : j.end();
    if (typeIt == j.end() || !typeIt->is_string()) {
        ctx.Error(path, R"(expected {"$type": "ClassName", ...fields} or null)");
        return false;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ClassInfo* cls = FindClass(typeName);
    // Only records are made through CreateRecord; naming a component or asset class here is
    // reported as unknown.
    if (!cls || cls->Kind() != ClassKind::Record) {
        ctx.Error(Child(path, "$type"), "unknown record class '" + typeName + "'");
        return false;
    }
    std::shared_ptr<void> object = cls->CreateRecord();
    // The new instance has the address of its own class, but the field wants the address of its
    // declared type. The two can differ under multiple inheritance, so both go to polySet. A null
    // result means the class does not derive from that type.
    void* basePart = object ? cls->UpcastTo(object.get(), type.classType) : nullptr;
    if (!object || !basePart) {
        ctx.Error(Child(path, "$type"), "class '" + typeName + "' cannot be created as " + type.name);
        return false;
    }
    // "$type" is skipped because it would be reported as an unknown field. Bad fields do not
    // cancel the object: it is stored with whatever could be read.
    ReadFieldsJson(*cls, object.get(), j, path, ctx, "$type");
    type.polySet(field, std::move(object), basePart);
    return true;
}

// Sorts a call's "arg" into three modes: absent or null gives None, the bare string "dynamic"
// gives Dynamic, and a one-key object gives Constant. The constant text "dynamic" is still
// possible as {"string": "dynamic"}. On false, `mode` may already say Constant, so the caller must
// drop the call.
bool ReadCallArg(const Json& call, const std::string& path, const ReadContext& ctx, CallArgMode& mode,
                 MethodArg& arg) {
    auto it = call.find("arg");
    mode = CallArgMode::None;
    if (it == call.end() || it->is_null()) return true;
    const std::string argPath = Child(path, "arg");
    if (it->is_string() && it->get_ref<const std::string&>() == "dynamic") {
        mode = CallArgMode::Dynamic;
        return true;
    }
    if (!it->is_object() || it->size() != 1) {
        ctx.Error(argPath, R"(expected "dynamic" or one of {"int": n}, {"float": x}, {"string": s}, {"bool": b}, {"object": reference})");
        return false;
    }
    mode = CallArgMode::Constant;
    // Taking the first entry is enough, as the size was checked to be exactly one.
    const std::string kind = it->begin().key();
    const Json& v = it->begin().value();
    const std::string valuePath = Child(argPath, kind);
    if (kind == "int") {
        int i = 0;
        if (!ReadIntValue(v, valuePath, ctx, i)) return false;
        arg = MethodArg::Int(i);
    } else if (kind == "float") {
        float f = 0;
        if (!ReadFloatValue(v, valuePath, ctx, f)) return false;
        arg = MethodArg::Float(f);
    } else if (kind == "string") {
        if (!v.is_string()) {
            ctx.Error(valuePath, std::string("expected a string, found ") + JsonKind(v));
            return false;
        }
        arg = MethodArg::String(v.get<std::string>());
    } else if (kind == "bool") {
        if (!v.is_boolean()) {
            ctx.Error(valuePath, std::string("expected a bool, found ") + JsonKind(v));
            return false;
        }
        arg = MethodArg::Bool(v.get<bool>());
    } else if (kind == "object") {
        Object* o = nullptr;
        if (!ReadReference(v, valuePath, ctx, o)) return false;
        arg = MethodArg::ObjectRef(o);
    } else {
        ctx.Error(argPath, "unknown argument kind '" + kind + "'");
        return false;
    }
    return true;
}

bool ReadEvent(const TypeDesc& type, void* field, const Json& j, const std::string& path, const ReadContext& ctx) {
    // Two forms are accepted, a bare list of calls or {"calls": [...]}. Messages follow the form
    // used, for example "/calls/0" or "/0" below the event's path.
    const Json* calls = &j;
    std::string callsPath = path;
    if (j.is_object()) {
        auto it = j.find("calls");
        if (it == j.end() || j.size() != 1) {
            ctx.Error(path, R"(expected {"calls": [...]})");
            return false;
        }
        calls = &*it;
        callsPath = Child(path, "calls");
    }
    if (!calls->is_array()) {
        ctx.Error(callsPath, "expected a list of calls");
        return false;
    }
    DesignerEventBase& event = *type.event(field);
    // Reading replaces the calls instead of adding to them. This happens only after the outer
    // shape is known to be right, so a value of the wrong shape leaves the old calls in place;
    // from here on a bad call is dropped alone.
    event.ClearCalls();
    for (size_t i = 0; i < calls->size(); ++i) {
        const Json& call = (*calls)[i];
        const std::string callPath = Child(callsPath, i);
        if (!call.is_object()) {
            ctx.Error(callPath, R"(expected a call {"target": reference, "method": name, "arg": ...})");
            continue;
        }
        // An unknown key does not end the check at once. The call's target and argument are read
        // as well, so their problems are reported in the same run, and only then is the call
        // dropped.
        bool bad = false;
        for (auto m = call.begin(); m != call.end(); ++m) {
            if (m.key() != "target" && m.key() != "method" && m.key() != "arg") {
                ctx.Error(Child(callPath, m.key()), "unknown key '" + m.key() + "' in a call");
                bad = true;
            }
        }
        auto target = call.find("target");
        auto method = call.find("method");
        if (target == call.end() || method == call.end() || !method->is_string()) {
            ctx.Error(callPath, "a call needs a \"target\" reference and a \"method\" name");
            continue;
        }
        Object* targetObject = nullptr;
        if (!ReadReference(*target, Child(callPath, "target"), ctx, targetObject)) continue;
        CallArgMode mode = CallArgMode::None;
        MethodArg arg;
        if (!ReadCallArg(call, callPath, ctx, mode, arg) || bad) continue;
        // An empty string means the call was added; otherwise it holds the reason why target,
        // method and argument do not go together.
        std::string reason = event.TryAddCall(targetObject, method->get<std::string>(), mode, std::move(arg));
        if (!reason.empty()) ctx.Error(callPath, reason + " (call dropped)");
    }
    return true;
}

bool ReadCurve(void* field, const Json& j, const std::string& path, const ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(path, std::string("expected a list of keys, found ") + JsonKind(j));
        return false;
    }
    // Keys are gathered aside and set in one go at the end, so one bad key leaves the whole curve
    // unchanged.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        const std::string keyPath = Child(path, i);
        Keyframe key;
        // Two numbers give time and value and leave the tangents at Keyframe's defaults; four
        // numbers set them too. [1, 0, "inf", 0] is valid, as only the tangents may be infinite.
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            if (!ReadFloatValue(k[0], Child(keyPath, 0), ctx, key.time) ||
                !ReadFloatValue(k[1], Child(keyPath, 1), ctx, key.value))
                return false;
            if (k.size() == 4 && (!ReadTangent(k[2], Child(keyPath, 2), ctx, key.inTangent) ||
                                  !ReadTangent(k[3], Child(keyPath, 3), ctx, key.outTangent)))
                return false;
        } else {
            ctx.Error(keyPath, "expected a key [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        keys.push_back(key);
    }
    static_cast<AnimationCurve*>(field)->SetKeys(std::move(keys));
    return true;
}

bool ReadEase(void* field, const Json& j, const std::string& path, const ReadContext& ctx) {
    // Starts from a default EaseSpec and not from the field's value, so {"overshoot": 2} also puts
    // the ease back to its default. The field is written only once everything has been read.
    EaseSpec result;
    auto readEase = [&](const Json& e, const std::string& p) {
        if (e.is_string()) {
            auto parsed = ParseEase(e.get_ref<const std::string&>());
            if (!parsed) {
                ctx.Error(p, "unknown ease '" + e.get<std::string>() + "'");
                return false;
            }
            result.ease = *parsed;
            return true;
        }
        int v = 0;
        if (!ReadIntValue(e, p, ctx, v)) return false;
        // The number is checked before the cast, so a value outside the known eases does not reach
        // the field.
        if (!IsValidEase(v)) {
            ctx.Error(p, "unknown ease value " + std::to_string(v));
            return false;
        }
        result.ease = static_cast<Ease>(v);
        return true;
    };
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "ease") {
                if (!readEase(it.value(), Child(path, "ease"))) return false;
            } else if (it.key() == "overshoot") {
                if (!ReadFloatValue(it.value(), Child(path, "overshoot"), ctx, result.overshoot)) return false;
            } else {
                ctx.Error(Child(path, it.key()), "unknown key '" + it.key() + "' in an ease");
                return false;
            }
        }
    } else if (!readEase(j, path)) {
        return false;
    }
    *static_cast<EaseSpec*>(field) = result;
    return true;
}

bool ReadValueJson(const TypeDesc& type, void* field, const Json& j, const std::string& path, const ReadContext& ctx) {
    // Returns false so that a case can report and leave in one statement.
    auto mismatch = [&](const char* expected) {
        ctx.Error(path, std::string("expected ") + expected + " for a " + type.name + " field, found " + JsonKind(j));
        return false;
    };
    switch (type.type) {
        case FieldType::Int: return ReadIntValue(j, path, ctx, *static_cast<int*>(field));
        case FieldType::Float: return ReadFloatValue(j, path, ctx, *static_cast<float*>(field));
        case FieldType::Bool:
            if (!j.is_boolean()) return mismatch("true or false");
            *static_cast<bool*>(field) = j.get<bool>();
            return true;
        case FieldType::String:
            if (j.is_string()) {
                *static_cast<std::string*>(field) = j.get<std::string>();
                return true;
            }
            if (j.is_array()) {  // a multi-line text as a list of lines
                // Lines are joined with a newline between them and none at the end: ["a", "b"]
                // gives "a\nb" and [] gives an empty text. The field is assigned only when every
                // line is a string.
                std::string text;
                for (size_t i = 0; i < j.size(); ++i) {
                    if (!j[i].is_string()) {
                        ctx.Error(Child(path, i), "expected a line of text");
                        return false;
                    }
                    if (i) text += '\n';
                    text += j[i].get_ref<const std::string&>();
                }
                *static_cast<std::string*>(field) = std::move(text);
                return true;
            }
            return mismatch("a string");
        case FieldType::Enum: {
            // Only the enum named Ease can be written by name; the others are read as integers.
            // setInt does the storing because the enum's C++ type is not known here.
            if (j.is_string() && type.name == "Ease") {
                auto parsed = ParseEase(j.get_ref<const std::string&>());
                if (!parsed) return mismatch("an ease value");
                type.setInt(field, static_cast<int64_t>(*parsed));
                return true;
            }
            int v = 0;
            if (!ReadIntValue(j, path, ctx, v)) return false;
            type.setInt(field, v);
            return true;
        }
        case FieldType::Vec2: {
            float f[2];
            if (!ReadFloats(j, path, ctx, f)) return false;
            *static_cast<glm::vec2*>(field) = {f[0], f[1]};
            return true;
        }
        case FieldType::Vec3: {
            float f[3];
            if (!ReadFloats(j, path, ctx, f)) return false;
            *static_cast<glm::vec3*>(field) = {f[0], f[1], f[2]};
            return true;
        }
        case FieldType::Vec4: {
            float f[4];
            if (!ReadFloats(j, path, ctx, f)) return false;
            *static_cast<glm::vec4*>(field) = {f[0], f[1], f[2], f[3]};
            return true;
        }
        case FieldType::Quat: {
            // Three numbers are Euler angles, four are a quaternion in the order x, y, z, w. glm's
            // constructor takes w first, which is why f[3] leads below. The result is normalized,
            // so [0, 0, 0, 2] becomes the identity.
            float f[4] = {0, 0, 0, 1};
            if (!ReadFloats(j, path, ctx, f, 3)) return false;
            *static_cast<glm::quat*>(field) = j.size() == 3 ? Rotation::FromEuler({f[0], f[1], f[2]})
                                                            : glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
            return true;
        }
        case FieldType::Color: {
            // The preset 1 is the alpha when only three numbers are given: [1, 0, 0] reads as (1,
            // 0, 0, 1).
            float f[4] = {0, 0, 0, 1};
            if (!ReadFloats(j, path, ctx, f, 3)) return false;
            *static_cast<Color*>(field) = Color(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldType::IntPair: {
            if (!j.is_array() || j.size() != 2) return mismatch("[x, y] integers");
            int a = 0, b = 0;
            if (!ReadIntValue(j[0], Child(path, 0), ctx, a) || !ReadIntValue(j[1], Child(path, 1), ctx, b)) return false;
            *static_cast<glm::ivec2*>(field) = {a, b};
            return true;
        }
        case FieldType::LayerMask: {
            int64_t v = 0;
            if (!ReadInt64(j, v)) return mismatch("an integer");
            // Signed and unsigned spellings of the 32 bits are both accepted: -1 and 4294967295
            // both give a mask with every bit set.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<uint32_t>::max()) {
                ctx.Error(path, "layer mask " + std::to_string(v) + " is out of range");
                return false;
            }
            static_cast<LayerMask*>(field)->value = static_cast<uint32_t>(v);
            return true;
        }
        case FieldType::Ease: return ReadEase(field, j, path, ctx);
        case FieldType::Curve: return ReadCurve(field, j, path, ctx);
        case FieldType::Record: return ReadRecord(type, field, j, path, ctx);
        case FieldType::List: {
            if (!j.is_array()) return mismatch("a list");
            // Emptied first so that old elements do not survive under the new ones; otherwise a
            // record that omits a key would show the previous element's value. An element that
            // cannot be read stays as the resize made it, and the list keeps its full length.
            type.listResize(field, 0);
            type.listResize(field, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                ReadValueJson(*type.element, type.listAt(field, i), j[i], Child(path, i), ctx);
            }
            return true;
        }
        case FieldType::ObjectRef:
        case FieldType::ComponentRef:
        case FieldType::TransformRef:
        case FieldType::AssetRef: {
            Object* o = nullptr;
            if (!ReadReference(j, path, ctx, o)) return false;
            // The direct fit is tried first. The conversions below apply only to component and
            // transform fields, so an object or asset field needs an exact match.
            if (type.refSet(field, o)) return true;
            if (type.type == FieldType::ComponentRef || type.type == FieldType::TransformRef) {
                // An object named where a component is wanted: its first component of the type.
                // A component named where a transform is wanted: its object's transform.
                if (auto* object = dynamic_cast<SceneObject*>(o)) {
                    // Components are tried in the order they are attached, and refSet itself tells
                    // whether one fits.
                    for (size_t i = 0; i < object->ComponentCount(); ++i)
                        if (type.refSet(field, object->ComponentAt(i))) return true;
                } else if (auto* component = dynamic_cast<Component*>(o)) {
                    if (type.refSet(field, &component->GetObject())) return true;
                }
            }
            ctx.Error(path, "the referenced " + FullName(*o) + " '" + o->LogName() + "' does not fit a " + type.name +
                                " field");
            return false;
        }
        case FieldType::TemplateRef: {
            auto& ref = *static_cast<TemplateRef*>(field);
            if (j.is_null()) {
                ref = TemplateRef();
                return true;
            }
            // Copies name templates by live object, like other references. An object that is gone,
            // or is not a template, leaves an empty reference.
            if (ctx.copy && j.is_object() && j.contains("live")) {
                Object* o = nullptr;
                if (!ReadReference(j, path, ctx, o)) return false;
                ref = TemplateRef(dynamic_cast<Template*>(o));
                return true;
            }
            auto it = j.is_object() && j.size() == 1 ? j.find("template") : j.end();
            if (it == j.end() || !it->is_string()) return mismatch(R"({"template": path} or null)");
            const std::string& templatePath = it->get_ref<const std::string&>();
            // The content doing the loading comes first; readers that only have an asset database
            // use the source registered with it.
            Content* content = ctx.content ? ctx.content : (ctx.assets ? ctx.assets->TemplateSource() : nullptr);
            if (!content) {
                ref.SetPath(templatePath);  // resolved when a template database is there
                return true;
            }
            // Already loaded templates come from the table. A template that refers to itself gets
            // its own entry back while still being read, so this does not recurse without end.
            Template* t = content->LoadTemplate(templatePath, ctx.report);
            if (!t) {
                ctx.Error(path, "unknown template '" + templatePath + "'");
                return false;
            }
            ref.Set(t);
            return true;
        }
        case FieldType::Polymorphic: return ReadPolymorphic(type, field, j, path, ctx);
        case FieldType::Event: return ReadEvent(type, field, j, path, ctx);
    }
    return false;
}

bool ParseText(std::string_view text, const std::string& file, LoadReport& report, Json& out) {
    JsonProblem problem;
    if (ParseContentJson(text, out, problem)) return true;
    // The path is the pointer of the value that nests too deep, or empty for a syntax error. The
    // final argument is the one passed for problems that reject the whole file.
    report.Add(file, problem.path, problem.reason, true);
    return false;
}

bool ReadFile(AssetDatabase& assets, std::string_view contentPath, const std::string& file, LoadReport& report,
              std::string& text) {
    // Checked before the path is joined to the content folder, so a refused path does not reach
    // the disk. `file` only labels the messages; `contentPath` is what gets opened.
    if (!StaysInsideFolder(contentPath)) {
        report.Add(file, "", "the path leaves the content folder (or is empty); it is not read", true);
        return false;
    }
    std::string reason;
    if (!ReadContentFile(assets.FullPath(contentPath), text, reason)) {
        report.Add(file, "", reason, true);
        return false;
    }
    return true;
}

std::string NameFromPath(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, so "props/door.template.json" gives "door". A name without a dot is
    // kept whole, as substr accepts npos as its length.
    return std::string(file.substr(0, file.find('.')));
}

}  // namespace

// ---- object trees ------------------------------------------------------------------------------

struct ContentReading {
    // Levels of objects in one scene or template file, the roots being level 1.
    static constexpr int kMaxObjectDepth = 64;

    // A component that exists but has not had its fields read. `fields` points into the parsed
    // document, so the document has to stay alive and unchanged until FillTree is done.
    struct PendingComponent {
        Component* component;
        const ClassInfo* cls;
        const Json* fields;
        std::string path;
        bool enabled;
    };
    struct Tree {
        // The objects handed to the creation batch. For a tree built under an existing parent,
        // ReadTree collects them at the end.
        std::vector<SceneObject*> roots;
        std::vector<SceneObject*> all;
        // Active flags wait here because they are applied after all fields, together with the
        // enabled flags.
        std::vector<std::pair<SceneObject*, bool>> active;
        std::vector<PendingComponent> components;
        // One table for objects and components, so an id must be unique across both.
        std::unordered_map<int64_t, Object*> ids;
    };

    static void ReadId(const Json& j, const std::string& path, const ReadContext& ctx, Object& object, Tree& tree) {
        auto it = j.find("id");
        if (it == j.end()) return;
        int64_t id = 0;
        if (!ReadInt64(*it, id)) {
            ctx.Error(Child(path, "id"), "an id must be an integer");
            return;
        }
        // emplace keeps the first owner of an id, so references to a duplicate lead to the object
        // or component read first.
        if (!tree.ids.emplace(id, &object).second) ctx.Error(Child(path, "id"), "duplicate id " + std::to_string(id));
    }

    // First pass for one component: checks the class, attaches a new instance and notes its fields
    // for later. The fields cannot be read yet, as they may refer to objects further down the
    // file.
    static void ReadComponent(const Json& j, const std::string& path, const ReadContext& ctx, SceneObject& object,
                              Tree& tree) {
        if (!j.is_object()) {
            ctx.Error(path, "expected a component object");
            return;
        }
        auto cls = j.find("class");
        if (cls == j.end() || !cls->is_string()) {
            ctx.Error(path, "a component needs a \"class\" name (component skipped)");
            return;
        }
        const std::string& className = cls->get_ref<const std::string&>();
        const ClassInfo* info = FindClass(className);
        // A class that is registered but cannot be created, such as an abstract one, gets the same
        // message as an unknown name.
        if (!info || info->Kind() != ClassKind::Component || !info->CanCreate()) {
            ctx.Error(Child(path, "class"), "unknown component class '" + className + "' (component skipped)");
            return;
        }
        PendingComponent pending{nullptr, info, nullptr, Child(path, "fields"), true};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "class" || key == "id") continue;
            if (key == "enabled") {
                // A bad flag is reported and the component stays enabled, which is the default set
                // above.
                if (it->is_boolean()) pending.enabled = it->get<bool>();
                else ctx.Error(Child(path, key), "expected true or false");
            } else if (key == "fields") {
                pending.fields = &it.value();
            } else {
                ctx.Error(Child(path, key), "unknown key '" + key + "' in a component");
            }
        }
        pending.component = &object.AddComponent(info->CreateComponent(), info->Phases());
        // Done only now because the id table needs the address of the attached component.
        ReadId(j, path, ctx, *pending.component, tree);
        tree.components.push_back(std::move(pending));
    }

    // Builds one object and then, recursively, its children. A bad key is reported and skipped
    // while the object itself is kept; null is returned only when the value is not an object at
    // all. Callers pass depth 1 for the top level.
    static SceneObject* ReadObject(const Json& j, const std::string& path, const ReadContext& ctx, World& world,
                                   Transform* parent, int slot, Tree& tree, int depth = 1) {
        if (!j.is_object()) {
            ctx.Error(path, std::string("expected an object, found ") + JsonKind(j));
            return nullptr;
        }
        std::string name = "Object";
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else ctx.Error(Child(path, "name"), "expected a string");
        }
        // Deferred creation keeps the object's handlers from running until the caller runs a
        // creation batch, when fields and references are in place.
        SceneObject& object = world.CreateObjectDeferred(name, parent, slot);
        tree.all.push_back(&object);
        if (!parent) tree.roots.push_back(&object);
        ReadId(j, path, ctx, object, tree);
        Transform& transform = object.GetTransform();
        // Components and children are only remembered in the loop and read after it, so the order
        // of keys in the file does not matter: the object's own transform, layer and tag are set
        // before either is built.
        const Json* components = nullptr;
        const Json* children = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const std::string p = Child(path, key);
            const Json& v = it.value();
            if (key == "id" || key == "name") continue;
            if (key == "active") {
                if (v.is_boolean()) tree.active.emplace_back(&object, v.get<bool>());
                else ctx.Error(p, "expected true or false");
            } else if (key == "layer") {
                int layer = 0;
                if (ReadIntValue(v, p, ctx, layer)) {
                    // Layers run from 0 to 31, one for each bit of a 32-bit layer mask.
                    if (layer < 0 || layer > 31) ctx.Error(p, "layer must be 0..31");
                    else object.SetLayer(layer);
                }
            } else if (key == "tag") {
                if (v.is_string()) object.SetTag(v.get<std::string>());
                else ctx.Error(p, "expected a string");
            } else if (key == "position") {
                // The value is read into a local that starts as the current position, and the
                // setter runs only on success. Rotation and scale work the same way.
                glm::vec3 position = transform.LocalPosition();
                if (ReadValueJson(TypeOf<glm::vec3>(), &position, v, p, ctx)) transform.SetLocalPosition(position);
            } else if (key == "rotation") {
                glm::quat rotation = transform.LocalRotation();
                if (ReadValueJson(TypeOf<glm::quat>(), &rotation, v, p, ctx)) transform.SetLocalRotation(rotation);
            } else if (key == "scale") {
                glm::vec3 scale = transform.LocalScale();
                if (ReadValueJson(TypeOf<glm::vec3>(), &scale, v, p, ctx)) transform.SetLocalScale(scale);
            } else if (key == "components") {
                if (v.is_array()) components = &v;
                else ctx.Error(p, "expected a list of components");
            } else if (key == "children") {
                if (v.is_array()) children = &v;
                else ctx.Error(p, "expected a list of objects");
            } else {
                ctx.Error(p, "unknown key '" + key + "' in an object");
            }
        }
        if (components) {
            for (size_t i = 0; i < components->size(); ++i)
                ReadComponent((*components)[i], Child(Child(path, "components"), i), ctx, object, tree);
        }
        // Roots are level 1, so an object at level 64 is still built and only its children are
        // skipped. An empty list at that level is not a problem and is not reported.
        if (children && !children->empty() && depth >= kMaxObjectDepth) {
            ctx.Error(Child(path, "children"), "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                                   " levels; these children are skipped");
        } else if (children) {
            for (size_t i = 0; i < children->size(); ++i)
                ReadObject((*children)[i], Child(Child(path, "children"), i), ctx, world, &transform, slot, tree,
                           depth + 1);
        }
        return &object;
    }

    // Second pass: fields (references resolve against every object of the tree), then the
    // enabled and active flags. Nothing of the game has run yet.
    static void FillTree(Tree& tree, ReadContext ctx) {
        // `ctx` is a copy, so the caller's context does not keep a pointer to this tree's ids.
        ctx.ids = &tree.ids;
        for (PendingComponent& c : tree.components) {
            // SelfOf turns the Component pointer into the address of the concrete class, which the
            // field accessors cast from. Passing the component pointer itself could be off when
            // the class has several bases.
            if (c.fields) ReadFieldsJson(*c.cls, c.cls->SelfOf(c.component), *c.fields, c.path, ctx);
        }
        // A loop of its own, so that every component has its fields before any flag changes. Only
        // false needs applying, since components and objects start out on.
        for (PendingComponent& c : tree.components) {
            if (!c.enabled) c.component->SetEnabled(false);
        }
        for (auto& [object, active] : tree.active) {
            if (!active) object->SetActive(false);
        }
    }

    // Reads {"objects": [...]} into `slot`. Returns the roots (empty when the file was rejected).
    static Tree ReadTree(const Json& doc, const ReadContext& ctx, World& world, Transform* parent, int slot) {
        Tree tree;
        // The shape is checked before anything is created, so a rejected file leaves no objects
        // behind.
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            ctx.report->Add(ctx.file, "", R"(expected {"objects": [...]})", true);
            return tree;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Unknown keys beside "objects" are reported, but the objects are still read.
            if (it.key() != "objects") ctx.Error(Child("", it.key()), "unknown key '" + it.key() + "'");
        }
        const Json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            ReadObject(objects[i], Child("/objects", i), ctx, world, parent, slot, tree);
        }
        // Objects created under `parent` are not roots of their own; the batch runs from the
        // top of each tree.
        if (parent) {
            // `all` also holds deeper descendants, so an object counts as a root only when its
            // direct parent is `parent`. Parent() can be followed unchecked because every object
            // here was created below something.
            for (SceneObject* o : tree.all)
                if (&o->GetTransform().Parent()->Owner() == &parent->Owner()) tree.roots.push_back(o);
        }
        // Runs after the last object is built, so a field may refer to an object that comes later
        // in the file.
        FillTree(tree, ctx);
        return tree;
    }

    static Template* LoadTemplate(Content& content, std::string_view path, LoadReport* report) {
        const std::string key(path);
        // Failures are remembered too: a second request for a bad file returns null without
        // reading it again or adding to `report`.
        if (auto it = content.templates_.find(key); it != content.templates_.end()) {
            Template* t = it->second.get();
            return t->failed_ ? nullptr : t;
        }
        auto owned = std::make_unique<Template>();
        Template* t = owned.get();
        t->name_ = NameFromPath(path);
        t->path_ = key;
        // Entered before the file is read, so a template that refers to itself, directly or
        // through another, finds this entry instead of loading again. The map holds pointers, so
        // `t` stays valid when nested loads make the table grow.
        content.templates_.emplace(key, std::move(owned));

        // A separate report lets the checks below judge this load alone and not problems the
        // caller's report already held.
        LoadReport local;
        ReadContext ctx{key, &local, &content.assets_, &content, nullptr, false};
        std::string text;
        Json doc;
        try {
            if (ReadFile(content.assets_, path, key, local, text) && ParseText(text, key, local, doc)) {
                Tree tree = ReadTree(doc, ctx, content.world_, nullptr, kTemplateScene);
                // The root count is checked only if the file was not rejected already, so a file
                // without "objects" does not get a second message about its roots.
                if (tree.roots.size() != 1 && !local.Failed()) {
                    local.Add(key, "/objects", "a template holds exactly one root object, found " +
                                                    std::to_string(tree.roots.size()), true);
                }
                if (tree.roots.size() == 1 && !local.Failed()) {
                    t->root_ = tree.roots.front();
                } else {
                    // Destroys what was built, so that a rejected template leaves no stray objects
                    // in the template scene.
                    for (SceneObject* root : tree.roots) content.world_.DestroyImmediate(*root);
                }
            }
        } catch (const std::exception& e) {
            local.Add(key, "", std::string("internal error: ") + e.what(), true);
        }
        // Derived from the root and not set on each error path, so an unreadable file, a wrong
        // root count and an exception all end as failed.
        t->failed_ = !t->root_;
        content.report_.Append(local);
        if (report) report->Append(local);
        return t->failed_ ? nullptr : t;
    }

    static LoadReport LoadSceneText(Content& content, std::string_view text, std::string_view label, int slot,
                                    SceneLoadOptions options) {
        LoadReport report;
        const std::string file(label);
        Json doc;
        try {
            if (ParseText(text, file, report, doc)) {
                ReadContext ctx{file, &report, &content.assets_, &content, nullptr, false};
                Tree tree = ReadTree(doc, ctx, content.world_, nullptr, slot);
                // One batch over all the roots, after every field and reference is set, so
                // creation handlers find the whole scene built. With runCreation off the objects
                // exist but their handlers have not run.
                if (options.runCreation && !tree.roots.empty()) content.world_.RunCreationBatch(tree.roots);
            }
        } catch (const std::exception& e) {
            report.Add(file, "", std::string("internal error: ") + e.what(), true);
        }
        content.report_.Append(report);
        return report;
    }

    // Copies by writing the original to JSON text and reading it back through the same passes as a
    // file, so references inside the tree lead to the copied objects. Returns null when nothing
    // could be built.
    static SceneObject* Copy(SceneObject& original, Transform* parent, const Placement& placement) {
        World& world = original.GetWorld();
        const std::string file = "copy of " + original.Name();
        LoadReport report;
        try {
            Json doc = Json::parse(detail::WriteTreeForCopy(original));
            // A copy goes into its parent's scene slot, or the active scene when it has no parent.
            // A copied template therefore leaves the template scene unless its parent is in there.
            const int slot = parent ? parent->Owner().SceneSlot() : world.ActiveSceneSlot();
            // There is no asset database here, so references that point outside the tree have to
            // arrive in the live form that the last flag allows.
            ReadContext ctx{file, &report, nullptr, nullptr, nullptr, true};
            Tree tree = ReadTree(doc, ctx, world, parent, slot);
            if (tree.roots.empty()) return nullptr;
            // The text describes a single original, so the first root is the copy.
            SceneObject* root = tree.roots.front();
            root->SetName(original.Name() + " (Clone)");
            Transform& transform = root->GetTransform();
            // Placement is applied after parenting and before the creation batch, so handlers
            // already see the final position. A part that is not given leaves the copied local
            // value alone.
            if (placement.position) transform.SetPosition(*placement.position);
            if (placement.rotation) transform.SetRotation(*placement.rotation);
            world.RunCreationBatch({root});
            return root;
        } catch (const std::exception& e) {
            report.Add(file, "", std::string("internal error: ") + e.what(), true);
            return nullptr;
        }
    }
};

LoadReport Content::LoadScene(std::string_view path, int sceneSlot, SceneLoadOptions options) {
    LoadReport report;
    std::string text;
    if (!ReadFile(assets_, path, std::string(path), report, text)) {
        // Recorded here because this path does not reach LoadSceneText, which appends its own
        // report. Doing it for both would list the problems twice.
        report_.Append(report);
        return report;
    }
    return ContentReading::LoadSceneText(*this, text, path, sceneSlot, options);
}

LoadReport Content::LoadSceneText(std::string_view text, std::string_view fileLabel, int sceneSlot,
                                  SceneLoadOptions options) {
    return ContentReading::LoadSceneText(*this, text, fileLabel, sceneSlot, options);
}

Template* Content::LoadTemplate(std::string_view path, LoadReport* report) {
    return ContentReading::LoadTemplate(*this, path, report);
}

SceneObject* Instantiate(SceneObject& original, Transform* parent, const Placement& placement) {
    return ContentReading::Copy(original, parent, placement);
}

// ---- assets ------------------------------------------------------------------------------------

struct AssetDatabase::Pending {
    // Not owned: the asset belongs to the database's table.
    Asset* asset = nullptr;
    const ClassInfo* cls = nullptr;
    std::string file;
    // Moved out of the parsed document, which is gone by the time the fields are read. It stays
    // null when the file has no "fields".
    Json fields;
};

AssetDatabase::AssetDatabase() : root_("content") {}
AssetDatabase::AssetDatabase(std::string contentRoot) : root_(std::move(contentRoot)) {}
// Defined here because Pending is complete only in this file, and destroying the queued entries
// needs the full type.
AssetDatabase::~AssetDatabase() = default;

struct AssetLoading {
    // Reads, parses and creates the asset; its fields are filled later.
    static Asset* Create(AssetDatabase& db, const std::string& key, LoadReport& report) {
        std::string text;
        Json doc;
        // The order matters: parsing runs only if the read succeeded, and each step has already
        // reported its own failure.
        if (!ReadFile(db, key, key, report, text) || !ParseText(text, key, report, doc)) return nullptr;
        if (!doc.is_object()) {
            report.Add(key, "", R"(expected {"$class": name, "fields": {...}})", true);
            return nullptr;
        }
        auto cls = doc.find("$class");
        if (cls == doc.end() || !cls->is_string()) {
            report.Add(key, "/$class", "an asset file needs a \"$class\" name", true);
            return nullptr;
        }
        const std::string& className = cls->get_ref<const std::string&>();
        const ClassInfo* info = FindClass(className);
        if (!info || info->Kind() != ClassKind::Asset || !info->CanCreate()) {
            report.Add(key, "/$class", "unknown asset class '" + className + "'", true);
            return nullptr;
        }
        auto pending = std::make_unique<AssetDatabase::Pending>();
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == "$class") continue;
            if (it.key() == "fields") pending->fields = std::move(it.value());
            else report.Add(key, Child("", it.key()), "unknown key '" + it.key() + "'");
        }
        std::unique_ptr<Asset> asset = info->CreateAsset();
        // Name and path are set before the asset enters the table, so whoever finds it there can
        // already identify it.
        asset->SetIdentity(NameFromPath(key), key);
        pending->asset = asset.get();
        pending->cls = info;
        pending->file = key;
        // In the table before its fields are read, which is what lets assets refer to each other
        // in a circle.
        db.assets_[key] = std::move(asset);
        db.pending_.push_back(std::move(pending));
        // Taken from the queue because `asset` was moved into the table and is now empty.
        return db.pending_.back()->asset;
    }

    static void Fill(AssetDatabase& db, AssetDatabase::Pending& p, LoadReport& report) {
        // A file without fields is valid: the asset keeps the values its constructor gave it.
        if (p.fields.is_null()) return;
        // No id table is passed, so an asset field can name other assets and templates but not
        // scene objects.
        ReadContext ctx{p.file, &report, &db, db.templates_, nullptr, false};
        ReadFieldsJson(*p.cls, p.cls->SelfOf(p.asset), p.fields, "/fields", ctx);
    }
};

// Returns the asset for a path, loading it on first use. Nested calls made while fields are being
// filled only create and queue; the outermost call fills the queue and then runs OnLoaded on each
// asset. A nested caller may therefore receive an asset whose fields are not read yet.
Asset* AssetDatabase::LoadAsset(std::string_view path, LoadReport* report) {
    const std::string key(path);
    // A remembered failure is a null entry, so it also returns here, and without a new message.
    if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
    LoadReport local;
    ++loadDepth_;
    Asset* result = nullptr;
    try {
        result = AssetLoading::Create(*this, key, local);
        if (!result) assets_[key] = nullptr;  // remembered: the file is not read again
        // If A refers to B and B to A, loading A queues it at depth 1, and filling it loads B at
        // depth 2, which only joins the queue. The loop then fills B, which finds A in the table.
        // The loop counts by index because the queue grows under it; entries are held by pointer,
        // so the one being filled does not move.
        if (loadDepth_ == 1) {
            // Fill every asset reached (filling may reach more), then tell each it is loaded.
            for (size_t i = 0; i < pending_.size(); ++i) AssetLoading::Fill(*this, *pending_[i], local);
            auto done = std::move(pending_);
            // A moved-from vector has no guaranteed content, so it is emptied explicitly before
            // the next load uses it.
            pending_.clear();
            for (auto& p : done) {
                // Caught one by one, so an asset whose OnLoaded throws does not keep the others
                // from being told. The asset stays in the table.
                try {
                    p->asset->OnLoaded();
                } catch (const std::exception& e) {
                    local.Add(p->file, "", std::string("OnLoaded failed: ") + e.what());
                }
            }
        }
    } catch (const std::exception& e) {
        local.Add(key, "", std::string("internal error: ") + e.what(), true);
    }
    // Reached after a caught exception as well. If the count stayed raised, later loads would look
    // nested and their assets would not be filled.
    --loadDepth_;
    report_.Append(local);
    if (report) report->Append(local);
    return result;
}

// ---- text entry points -------------------------------------------------------------------------

LoadReport ReadFields(const ClassInfo& cls, void* self, std::string_view json, AssetDatabase* assets,
                      std::string_view label) {
    LoadReport report;
    Json doc;
    const std::string file(label);
    if (!ParseText(json, file, report, doc)) return report;
    // There is no object tree, so {"ref": id} is refused. Without an asset database, asset
    // references are refused too, and template references keep only their path.
    ReadContext ctx{file, &report, assets, assets ? assets->TemplateSource() : nullptr, nullptr, false};
    // The empty path stands for the document root, so a problem in a field appears as "/name".
    ReadFieldsJson(cls, self, doc, "", ctx);
    return report;
}

// Like ReadFields, but the text is one bare value such as 3 or [1, 2, 3], so a problem with the
// value itself is reported with an empty path.
LoadReport ReadValue(const TypeDesc& type, void* value, std::string_view json, AssetDatabase* assets,
                     std::string_view label) {
    LoadReport report;
    Json doc;
    const std::string file(label);
    if (!ParseText(json, file, report, doc)) return report;
    ReadContext ctx{file, &report, assets, assets ? assets->TemplateSource() : nullptr, nullptr, false};
    ReadValueJson(type, value, doc, "", ctx);
    return report;
}

}  // namespace engine
