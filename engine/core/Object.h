#pragma once
// Base of everything a handle can point at: scene objects, components and data assets.
// Each live Object owns one slot in the process-wide object table; the slot's generation
// changes when the object is deleted, so every handle to it reads as absent afterwards.

#include <cstdint>
#include <string>

namespace engine {

class World;

struct ObjectId {
    uint32_t index = 0;       // 0 is never used: a default id is "none"
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // The name written in log lines that name this object as their context.
    virtual std::string LogName() const = 0;

    // The live object behind an id, or nullptr when it was deleted.
    static Object* Find(ObjectId id);
    // Number of live objects; tests use it to prove nothing leaks.
    static size_t LiveCount();

protected:
    // Frees this object's id before its memory goes: every handle reads it as absent from now
    // on. The world does this when it destroys an object in the middle of a frame.
    void RetireId();

private:
    friend class World;
    ObjectId id_;
};

}  // namespace engine
