// The registry's tables and the lookups over them.

#include "engine/serialize/ClassRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(ClassKind kind) {
    switch (kind) {
        case ClassKind::Component: return "component";
        case ClassKind::Asset: return "asset";
        case ClassKind::Record: return "record";
        case ClassKind::SceneObject: return "scene object";
    }
    return "unknown";
}

const char* ToString(ArgType type) {
    switch (type) {
        case ArgType::None: return "none";
        case ArgType::Int: return "int";
        case ArgType::Float: return "float";
        case ArgType::String: return "string";
        case ArgType::Bool: return "bool";
        case ArgType::Object: return "object";
    }
    return "unknown";
}

namespace detail {
// Falls back to the raw type name when demangling fails. Only a leading "engine::" is cut, so
// "engine::Foo<engine::Bar>" becomes "Foo<engine::Bar>".
std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}
}  // namespace detail

// ---- ClassInfo ---------------------------------------------------------------------------------

const ClassInfo* ClassInfo::Base() const {
    // void as the base type marks the root of a chain. A base that is named but not registered
    // also yields nullptr, from the lookup below.
    if (baseType_ == typeid(void)) return nullptr;
    return ClassRegistry::Instance().FindClass(baseType_);
}

// Comparing addresses is enough because the registry keeps one ClassInfo per type. A class counts
// as being itself.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        if (c == &other) return true;
    return false;
}

// Lists inherited fields first, then the class's own, and keeps the list until the registry's
// generation changes. A later registration makes the next call rebuild it, so pointers to its
// entries should not be held across one.
const std::vector<FieldInfo>& ClassInfo::Fields() const {
    const uint64_t generation = ClassRegistry::Instance().Generation();
    if (fieldsGeneration_ == generation) return allFields_;
    allFields_.clear();
    if (const ClassInfo* base = Base()) {
        auto upcast = upcast_;
        for (const FieldInfo& f : base->Fields()) {
            FieldInfo inherited = f;
            // The base's accessor expects a pointer to the base part of the object, so the pointer
            // is converted first. Wrappers nest: for C deriving from B deriving from A, a field of
            // A read through C goes from C to B, then from B to A.
            inherited.access = [upcast, access = f.access](void* self) { return access(upcast(self)); };
            allFields_.push_back(std::move(inherited));
        }
    }
    allFields_.insert(allFields_.end(), ownFields_.begin(), ownFields_.end());
    fieldsGeneration_ = generation;
    return allFields_;
}

// The first match wins, and base fields come first, so a name used in both base and derived class
// gives the base's field.
const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

// Searches from the derived class upwards, so a derived method hides a base method of the same
// name. When given, owner receives the class that declares the method; it is not written when
// nothing is found.
const MethodInfo* ClassInfo::FindMethod(std::string_view name, const ClassInfo** owner) const {
    for (const ClassInfo* c = this; c; c = c->Base()) {
        for (const MethodInfo& m : c->methods_) {
            if (m.name != name) continue;
            if (owner) *owner = c;
            return &m;
        }
    }
    return nullptr;
}

bool ClassInfo::CanCreate() const { return makeComponent_ || makeAsset_ || makeRecord_; }

std::unique_ptr<Component> ClassInfo::CreateComponent() const { return makeComponent_ ? makeComponent_() : nullptr; }
std::unique_ptr<Asset> ClassInfo::CreateAsset() const { return makeAsset_ ? makeAsset_() : nullptr; }
std::shared_ptr<void> ClassInfo::CreateRecord() const { return makeRecord_ ? makeRecord_() : nullptr; }

// Walks up the chain one upcast at a time, because a base part may lie at another address than the
// whole object. Returns nullptr when the chain ends before the target.
void* ClassInfo::UpcastTo(void* self, std::type_index target) const {
    const ClassInfo* c = this;
    void* p = self;
    while (c) {
        if (c->type_ == target) return p;
        if (!c->upcast_) return nullptr;
        p = c->upcast_(p);
        // Tested before looking up the base, so a direct base that is not itself registered can
        // still be reached.
        if (c->baseType_ == target) return p;
        c = c->Base();
    }
    return nullptr;
}

// ---- ClassRegistry -----------------------------------------------------------------------------

ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    return registry;
}

// Remembers the answer for each dynamic type, together with the generation it was worked out for.
struct ClassRegistry::ClassOfCache {
    std::mutex mutex;  // content may be read on worker threads
    uint64_t generation = 0;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
};

ClassRegistry::ClassRegistry() : classOfCache_(std::make_unique<ClassOfCache>()) { RegisterBuiltins(); }
ClassRegistry::~ClassRegistry() = default;

// Runs inside the constructor, so it adds to this object directly; calling Instance() here would
// re-enter a static that is still being initialised.
void ClassRegistry::RegisterBuiltins() {
    // Roots of the component and asset chains, and the scene object's own callable methods.
    Add(detail::MakeClassInfo<Component, void>("Component", [](ClassBuilder<Component>& c) {
        c.Method("SetEnabled", &Component::SetEnabled);
    }));
    Add(detail::MakeClassInfo<Asset, void>("Asset", {}));
    Add(detail::MakeClassInfo<SceneObject, void>("SceneObject", [](ClassBuilder<SceneObject>& c) {
        c.Method("SetActive", &SceneObject::SetActive);
        c.Method("SetLayer", &SceneObject::SetLayer);
        c.Method("SetTag", &SceneObject::SetTag);
        c.Method("SetName", &SceneObject::SetName);
    }));
    // At this point the table holds just the three classes added above, so clearing the makers
    // touches no others.
    for (auto& c : classes_) {  // the roots are never made from content
        c->makeComponent_ = nullptr;
        c->makeAsset_ = nullptr;
    }
}

// A clash of either name or type keeps the first entry and returns it, so the caller may get a
// class other than the one passed in. Entries are held by pointer, so addresses already given out
// survive growth of the table.
ClassInfo& ClassRegistry::Add(std::unique_ptr<ClassInfo> info) {
    for (auto& existing : classes_) {
        if (existing->name_ == info->name_ || existing->type_ == info->type_) {
            Log::Error("class registry: '" + info->name_ + "' is already registered (as '" + existing->name_ +
                       "'); the second registration is ignored");
            return *existing;
        }
    }
    classes_.push_back(std::move(info));
    // Marks the cached field lists and ClassOf answers as out of date.
    ++generation_;
    return *classes_.back();
}

// Compares with other added kinds only. A kind may share its name with a component class, and
// FindKind then returns the added kind, as it looks there first.
void ClassRegistry::AddKind(KindInfo kind) {
    for (auto& existing : kinds_) {
        if (existing->name == kind.name) {
            Log::Error("class registry: kind '" + kind.name + "' is already registered; the second is ignored");
            return;
        }
    }
    kinds_.push_back(std::make_unique<KindInfo>(std::move(kind)));
}

const ClassInfo* ClassRegistry::FindClass(std::string_view name) const {
    for (auto& c : classes_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

const ClassInfo* ClassRegistry::FindClass(std::type_index type) const {
    for (auto& c : classes_)
        if (c->type_ == type) return c.get();
    return nullptr;
}

const KindInfo* ClassRegistry::FindKind(std::string_view name) const {
    for (auto& k : kinds_)
        if (k->name == name) return k.get();
    // Component classes are kinds too; their predicates are made on first use.
    for (auto& k : classKinds_)
        if (k->name == name) return k.get();
    const ClassInfo* cls = FindClass(name);
    if (!cls || cls->kind_ != ClassKind::Component) return nullptr;
    auto& self = const_cast<ClassRegistry&>(*this);
    // Stored so that later lookups return the same pointer. The predicate keeps the ClassInfo's
    // address, which stays valid as long as the registry does.
    self.classKinds_.push_back(std::make_unique<KindInfo>(KindInfo{
        cls->name_, [cls](const Component& c) { return cls->IsInstance(&c); }}));
    return self.classKinds_.back().get();
}

// Finds the most derived registered class of an object, scanning once per dynamic type and
// generation.
const ClassInfo* ClassRegistry::ClassOf(const Object& object) const {
    ClassOfCache& cache = *classOfCache_;
    const std::type_index type(typeid(object));
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.generation != generation_) {
        cache.byType.clear();  // a class registered since: answers may change
        cache.generation = generation_;
    }
    if (auto it = cache.byType.find(type); it != cache.byType.end()) return it->second;
    // The lock is still held and is not recursive, so nothing called by the scan may come back to
    // ClassOf.
    const ClassInfo* found = ScanClassOf(object);
    // A null answer is stored as well, so a type without a registered class is not scanned again
    // until another class is added.
    cache.byType.emplace(type, found);
    return found;
}

// Of the classes that accept the object, the one with the most registered bases wins: for B
// deriving from A deriving from Component the depths are 2, 1 and 0, so a B gives B. An object of
// an unregistered subclass of A gives A. On equal depth the earlier registration stays.
const ClassInfo* ClassRegistry::ScanClassOf(const Object& object) const {
    const ClassInfo* best = nullptr;
    int bestDepth = -1;
    Object* o = const_cast<Object*>(&object);
    for (auto& c : classes_) {
        if (!c->selfOf_ || !c->selfOf_(o)) continue;
        int depth = 0;
        for (const ClassInfo* b = c->Base(); b; b = b->Base()) ++depth;
        if (depth > bestDepth) {
            best = c.get();
            bestDepth = depth;
        }
    }
    return best;
}

std::vector<const ClassInfo*> ClassRegistry::Classes() const {
    std::vector<const ClassInfo*> out;
    for (auto& c : classes_) out.push_back(c.get());
    return out;
}

// ---- free functions ----------------------------------------------------------------------------

std::string GenericName(std::string_view base, const std::vector<std::string>& parameters) {
    std::string name(base);
    name += '<';
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) name += ',';
        name += parameters[i];
    }
    name += '>';
    return name;
}

const ClassInfo* FindClass(std::string_view name) { return ClassRegistry::Instance().FindClass(name); }
const KindInfo* FindKind(std::string_view name) { return ClassRegistry::Instance().FindKind(name); }
const KindInfo* FindGenericKind(std::string_view base, const std::vector<std::string>& parameters) {
    return FindKind(GenericName(base, parameters));
}
const ClassInfo* FindGenericClass(std::string_view base, const std::vector<std::string>& parameters) {
    return FindClass(GenericName(base, parameters));
}

// Narrows ClassOf to components; an object whose nearest registered class is of another kind gives
// nullptr.
const ClassInfo* KindOf(const Component& component) {
    const ClassInfo* cls = ClassRegistry::Instance().ClassOf(component);
    return cls && cls->Kind() == ClassKind::Component ? cls : nullptr;
}

// When only the root class matches, its name would say little, so the C++ type name is used
// instead. An unregistered subclass of any other registered class is reported under that class's
// name.
std::string FullName(const Object& object) {
    const ClassInfo* cls = ClassRegistry::Instance().ClassOf(object);
    if (cls && cls->Name() != "Component" && cls->Name() != "Asset") return cls->Name();
    return detail::ReadableTypeName(typeid(object));
}

}  // namespace engine
