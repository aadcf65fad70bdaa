// Writing live objects, assets and values to the content formats.

#include "engine/serialize/ContentWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/serialize/TemplateRef.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// The float as the double with the fewest digits that reads back as the same float, so files
// show 0.1 rather than 0.10000000149011612.
Json Number(float f) {
    // JSON has no infinities or NaN, so infinities become the strings "inf" and "-inf". NaN fails
    // both comparisons and becomes null.
    if (!std::isfinite(f)) return f > 0 ? Json("inf") : (f < 0 ? Json("-inf") : Json(nullptr));
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float. It
    // writes no terminator, so one byte of the buffer is held back for the one strtod needs.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, f);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// State shared by one write. AssignIds must fill `ids` before any value is written, because
// Reference treats an object without an id as outside the tree. The asset, field and value writers
// leave `ids` empty.
struct WriteContext {
    bool copy = false;  // Instantiate's form
    std::unordered_map<const Object*, int64_t> ids;
    std::string where;  // for warnings

    // The order of the tests decides the form: local id, then live id, then asset path, then null.
    // Since `copy` is tested before the asset path, a copy keeps even a file-backed asset as a
    // live id.
    Json Reference(const Object* o) const {
        if (!o) return nullptr;
        if (auto it = ids.find(o); it != ids.end()) return Json{{"ref", it->second}};
        // Index and generation go together, so index 12 with generation 3 gives {"live": [12, 3]}.
        if (copy) return Json{{"live", {o->Id().index, o->Id().generation}}};
        if (auto* asset = dynamic_cast<const Asset*>(o); asset && !asset->Path().empty())
            return Json{{"asset", asset->Path()}};
        Log::Warning(where + ": a reference to '" + o->LogName() + "' outside the written objects is written as null");
        return nullptr;
    }
};

Json WriteValueJson(const TypeDesc& type, const void* field, const WriteContext& ctx);

// Keys come out in the order of cls.Fields(), because ordered_json keeps insertion order. `self`
// must be the object's address as `cls`, which is what the field accessors work from.
Json WriteFieldsJson(const ClassInfo& cls, const void* self, const WriteContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& f : cls.Fields()) {
        out[f.name] = WriteValueJson(*f.type, f.access(const_cast<void*>(self)), ctx);
    }
    return out;
}

// Writes only the designer calls; listeners added in code are not part of the result. A call in
// None mode gets no "arg" key.
Json WriteEvent(const DesignerEventBase& event, const WriteContext& ctx) {
    Json calls = Json::array();
    for (const DesignerCall& call : event.Calls()) {
        Object* target = Object::Find(call.target);
        if (!target) continue;  // the target is gone: the call would be skipped anyway
        Json c = {{"target", ctx.Reference(target)}, {"method", call.method}};
        if (call.mode == CallArgMode::Dynamic) {
            c["arg"] = "dynamic";
        } else if (call.mode == CallArgMode::Constant) {
            // The key inside "arg" names the type, so an int 1 and a float 1 stay apart: {"int":
            // 1} against {"float": 1.0}.
            const MethodArg& a = call.constant;
            switch (a.type) {
                case ArgType::Int: c["arg"] = {{"int", a.intValue}}; break;
                case ArgType::Float: c["arg"] = {{"float", Number(a.floatValue)}}; break;
                case ArgType::Bool: c["arg"] = {{"bool", a.boolValue}}; break;
                case ArgType::String: c["arg"] = {{"string", a.stringValue}}; break;
                // The argument is held as an id, so an object that is gone is found as null and
                // written as {"object": null}, while the call itself is kept.
                case ArgType::Object: c["arg"] = {{"object", ctx.Reference(Object::Find(a.object))}}; break;
                case ArgType::None: break;
            }
        }
        calls.push_back(std::move(c));
    }
    return Json{{"calls", std::move(calls)}};
}

// Turns one value into JSON by its described type, calling itself for list elements and, through
// WriteFieldsJson, for the fields of records and polymorphic objects.
Json WriteValueJson(const TypeDesc& type, const void* field, const WriteContext& ctx) {
    switch (type.type) {
        case FieldType::Int: return *static_cast<const int*>(field);
        case FieldType::Float: return Number(*static_cast<const float*>(field));
        case FieldType::Bool: return *static_cast<const bool*>(field);
        case FieldType::String: return *static_cast<const std::string*>(field);
        case FieldType::Enum: return type.getInt(field);
        case FieldType::Vec2: {
            auto& v = *static_cast<const glm::vec2*>(field);
            return Json::array({Number(v.x), Number(v.y)});
        }
        case FieldType::Vec3: {
            auto& v = *static_cast<const glm::vec3*>(field);
            return Json::array({Number(v.x), Number(v.y), Number(v.z)});
        }
        case FieldType::Vec4: {
            auto& v = *static_cast<const glm::vec4*>(field);
            return Json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)});
        }
        case FieldType::Quat: {
            auto& q = *static_cast<const glm::quat*>(field);
            // A copy keeps the four raw components in x, y, z, w order, which avoids the rounding
            // of a trip through Euler angles. The file form has three numbers instead.
            if (ctx.copy) return Json::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
            glm::vec3 e = Rotation::ToEuler(q);
            return Json::array({Number(e.x), Number(e.y), Number(e.z)});
        }
        case FieldType::Color: {
            auto& c = *static_cast<const Color*>(field);
            return Json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
        }
        case FieldType::IntPair: {
            auto& v = *static_cast<const glm::ivec2*>(field);
            return Json::array({v.x, v.y});
        }
        case FieldType::LayerMask: return static_cast<const LayerMask*>(field)->value;
        case FieldType::Ease: {
            auto& e = *static_cast<const EaseSpec*>(field);
            // The ease is stored as its enum number, so renumbering the enum changes what existing
            // files mean.
            return Json{{"ease", static_cast<int>(e.ease)}, {"overshoot", Number(e.overshoot)}};
        }
        case FieldType::Curve: {
            Json keys = Json::array();
            // Each key is an array of four numbers whose positions carry the meaning: time, value,
            // in tangent, out tangent.
            for (const Keyframe& k : static_cast<const AnimationCurve*>(field)->Keys())
                keys.push_back({Number(k.time), Number(k.value), Number(k.inTangent), Number(k.outTangent)});
            return keys;
        }
        case FieldType::Record: {
            const ClassInfo* cls = ClassRegistry::Instance().FindClass(type.classType);
            if (!cls) return nullptr;
            return WriteFieldsJson(*cls, field, ctx);
        }
        case FieldType::List: {
            Json out = Json::array();
            // listAt takes a mutable pointer, hence the cast; the elements are only read here.
            void* list = const_cast<void*>(field);
            for (size_t i = 0, n = type.listSize(field); i < n; ++i)
                out.push_back(WriteValueJson(*type.element, type.listAt(list, i), ctx));
            return out;
        }
        case FieldType::ObjectRef:
        case FieldType::ComponentRef:
        case FieldType::TransformRef:
        case FieldType::AssetRef: return ctx.Reference(type.refGet(field));
        case FieldType::TemplateRef: {
            auto& ref = *static_cast<const TemplateRef*>(field);
            // A copy refers to the template object already held, so it does not depend on a path.
            // Without one, or when writing files, the path is used, and an empty path gives null.
            if (ctx.copy && ref.Get()) return ctx.Reference(ref.Get());
            if (ref.Path().empty()) return nullptr;
            return Json{{"template", ref.Path()}};
        }
        case FieldType::Polymorphic: {
            void* object = type.polyObject(field);
            if (!object) return nullptr;
            // The class is looked up by the type of the object actually held, not by the declared
            // field type, so the fields of a derived class are written too.
            const ClassInfo* cls = ClassRegistry::Instance().FindClass(type.polyType(field));
            if (!cls) {
                Log::Warning(ctx.where + ": a record of an unregistered class is written as null");
                return nullptr;
            }
            Json out = {{"$type", cls->Name()}};
            Json fields = WriteFieldsJson(*cls, object, ctx);
            // The fields are moved in beside "$type" rather than nested, giving for example
            // {"$type": "Burst", "count": 3}, with the type first.
            for (auto& [key, value] : fields.items()) out[key] = std::move(value);
            return out;
        }
        case FieldType::Event: return WriteEvent(*type.event(const_cast<void*>(field)), ctx);
    }
    return nullptr;
}

// Numbers the tree depth first: the object, its components, then its children. Each id is the
// map's size before insertion plus one, so a root with two components takes 1, 2 and 3, and its
// first child 4. Numbering runs on across several roots, which keeps ids unique within one text.
void AssignIds(SceneObject& object, WriteContext& ctx) {
    ctx.ids.emplace(&object, static_cast<int64_t>(ctx.ids.size() + 1));
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        ctx.ids.emplace(object.ComponentAt(i), static_cast<int64_t>(ctx.ids.size() + 1));
    for (Transform* child : object.GetTransform().Children()) AssignIds(child->Owner(), ctx);
}

// Writes an object with its components and, by recursion, its children. AssignIds must have
// visited the same tree, since ids.at throws for an object without an id.
Json WriteObject(SceneObject& object, const WriteContext& ctx) {
    const Transform& t = object.GetTransform();
    Json out;
    out["id"] = ctx.ids.at(&object);
    out["name"] = object.Name();
    out["active"] = object.ActiveSelf();
    out["layer"] = object.Layer();
    out["tag"] = object.Tag();
    // Position, rotation and scale are local values, relative to the parent the object is nested
    // under.
    out["position"] = WriteValueJson(TypeOf<glm::vec3>(), &t.LocalPosition(), ctx);
    out["rotation"] = WriteValueJson(TypeOf<glm::quat>(), &t.LocalRotation(), ctx);
    out["scale"] = WriteValueJson(TypeOf<glm::vec3>(), &t.LocalScale(), ctx);
    Json components = Json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        const ClassInfo* cls = KindOf(*c);
        // A component whose class is unknown or cannot be created is left out with a warning, and
        // the rest of the object is still written.
        if (!cls || !cls->CanCreate()) {
            Log::Warning(ctx.where + ": component " + FullName(*c) + " on '" + object.Name() +
                         "' is not a registered class and is not written");
            continue;
        }
        Json cj;
        cj["id"] = ctx.ids.at(c);
        cj["class"] = cls->Name();
        cj["enabled"] = c->Enabled();
        // SelfOf turns the Component pointer into the object's address as `cls`, which
        // WriteFieldsJson needs.
        cj["fields"] = WriteFieldsJson(*cls, cls->SelfOf(c), ctx);
        components.push_back(std::move(cj));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t.Children()) children.push_back(WriteObject(child->Owner(), ctx));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

// All roots get their ids before the first one is written, so an object in the first tree can
// refer to one in the last.
std::string WriteScene(const std::vector<SceneObject*>& roots) {
    WriteContext ctx;
    ctx.where = "writing scene";
    for (SceneObject* root : roots) AssignIds(*root, ctx);
    Json objects = Json::array();
    for (SceneObject* root : roots) objects.push_back(WriteObject(*root, ctx));
    return Json{{"objects", std::move(objects)}}.dump(2);
}

// An asset of an unregistered class logs an error and gives an empty string, so callers must check
// for that before storing the text.
std::string WriteAsset(const Asset& asset) {
    WriteContext ctx;
    ctx.where = "writing asset " + asset.Path();
    const ClassInfo* cls = ClassRegistry::Instance().ClassOf(asset);
    if (!cls) {
        Log::Error(ctx.where + ": " + FullName(asset) + " is not a registered asset class");
        return {};
    }
    Json out = {{"$class", cls->Name()},
                {"fields", WriteFieldsJson(*cls, cls->SelfOf(const_cast<Asset*>(&asset)), ctx)}};
    return out.dump(2);
}

// No ids are assigned, so object references come out as asset paths or as null with a warning.
std::string WriteFields(const ClassInfo& cls, const void* self) {
    WriteContext ctx;
    ctx.where = "writing " + cls.Name();
    return WriteFieldsJson(cls, self, ctx).dump(2);
}

// Gives compact text on one line; a Vec2 of 1 and 0.5 becomes [1.0,0.5].
std::string WriteValue(const TypeDesc& type, const void* value) {
    WriteContext ctx;
    ctx.where = "writing a " + type.name;
    return WriteValueJson(type, value, ctx).dump();
}

namespace detail {
// With `copy` set, a non-null reference leaving the tree becomes a live id, so the null fallback
// in Reference is not reached. Live ids mean something only while those objects exist, so this
// text is for immediate reading, not for saving.
std::string WriteTreeForCopy(SceneObject& root) {
    WriteContext ctx;
    ctx.copy = true;
    ctx.where = "copying '" + root.Name() + "'";
    AssignIds(root, ctx);
    return Json{{"objects", Json::array({WriteObject(root, ctx)})}}.dump();
}
}  // namespace detail

}  // namespace engine
