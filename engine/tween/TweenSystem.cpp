/*
 * Creates tweens and sequences and hands out id-based handles to them, while a TweenCore owned by
 * each system does the running, timing and killing. A factory call checks its input, takes a slot
 * from the core, fills in the end values and returns a Tween holding the slot's id; nothing is
 * applied to the object yet, so the caller can still chain settings. A process-wide registry maps
 * serials to cores and tracks the current system. No lock guards that registry, so it has to be
 * used from one thread.
 */
#include "engine/tween/TweenSystem.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween {
namespace {

// Live systems by serial, so a handle from a system that is gone resolves to nothing.
struct Registry {
    // The pointers do not own: each system owns its core and takes the entry out in its
    // destructor.
    std::vector<std::pair<uint32_t, detail::TweenCore*>> cores;
    // Starts at 1 because serial 0 means "no system" in a TweenId.
    uint32_t nextSerial = 1;
    TweenSystem* current = nullptr;
};
// A function-local static is built on first use, so a system made during static initialization
// still finds a ready registry.
Registry& Reg() {
    static Registry registry;
    return registry;
}

// Logs the reason and returns an empty handle, so bad input to a factory call costs one tween
// instead of throwing into game code.
Tween Fail(const char* what) {
    Log::Error(std::string("tween: ") + what);
    return Tween{};
}

}  // namespace

namespace detail {
// Turns the serial stored in an id back into its core. Callers must handle nullptr, which is the
// answer for an empty id and for a system that has been destroyed.
TweenCore* FindCore(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (auto& [s, core] : Reg().cores)
        if (s == serial) return core;
    return nullptr;
}
}  // namespace detail

TweenSystem::TweenSystem() {
    Registry& r = Reg();
    uint32_t serial = r.nextSerial++;
    // After the counter wraps round, 0 comes up once and is skipped, since FindCore treats it as
    // no system.
    if (serial == 0) serial = r.nextSerial++;
    core_ = std::make_unique<detail::TweenCore>(serial);
    r.cores.emplace_back(serial, core_.get());
    // Remembering the system that was current lets the destructor hand the role back when systems
    // are nested.
    previous_ = r.current;
    r.current = this;
}

TweenSystem::~TweenSystem() {
    Registry& r = Reg();
    // The entry must go before the member core_ is destroyed, or FindCore would return a dangling
    // pointer.
    std::erase_if(r.cores, [this](const auto& e) { return e.second == core_.get(); });
    if (r.current == this) r.current = previous_;
}

// The constructor already makes the system current, so this only has to add it to the world and
// share it with the caller.
std::shared_ptr<TweenSystem> TweenSystem::Install(World& world) {
    auto system = std::make_shared<TweenSystem>();
    world.AddSystem(system);
    return system;
}

TweenSystem* TweenSystem::Current() { return Reg().current; }

// Both times are passed on because the choice is made per tween, by its unscaled flag.
void TweenSystem::OnTweens() { core_->Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) { core_->Update(deltaTime, unscaledDeltaTime); }

void TweenSystem::SetCapacity(size_t tweens, size_t sequences) { core_->SetCapacity(tweens, sequences); }
size_t TweenSystem::TweenCapacity() const { return core_->Capacity(false); }
size_t TweenSystem::SequenceCapacity() const { return core_->Capacity(true); }
size_t TweenSystem::ActiveTweenCount() const { return core_->LiveCount(false); }
size_t TweenSystem::ActiveSequenceCount() const { return core_->LiveCount(true); }

void TweenSystem::SetDefaultEase(Ease ease, float overshoot) {
    // Unset means "use the default", so it cannot be the default itself; passing it restores
    // kDefaultEase.
    core_->defaultEase = ease == Ease::Unset ? kDefaultEase : ease;
    core_->defaultOvershoot = overshoot;
}
Ease TweenSystem::DefaultEase() const { return core_->defaultEase; }
// Create copies this flag into the slot, so a change affects tweens made afterwards and leaves
// existing ones alone.
void TweenSystem::SetDefaultAutoKill(bool autoKill) { core_->defaultAutoKill = autoKill; }

namespace {

using detail::Kind;
using detail::Slot;

// Creates a transform tween; the object becomes its target.
Slot* MakeTransform(detail::TweenCore& core, TweenId& id, Handle<SceneObject> target, Kind kind, float duration,
                    bool local) {
    // Tested before Create, so a missing object never takes a slot that would then have to be
    // released.
    if (!target) return nullptr;
    id = core.Create(false, kind);
    Slot* s = core.Get(id);
    // Storing the id instead of a pointer lets the core notice when the object is gone and end the
    // tween, and lets KillAll find it by target.
    s->target = target.Id();
    // A negative duration becomes 0, which the core treats as finishing on its first step.
    s->duration = std::max(0.0f, duration);
    s->local = local;
    return s;
}

}  // namespace

// Returns from the calling method when MakeTransform gave no slot. The name must be a string
// literal, because it is joined to the message at compile time.
#define BARKEEP_TWEEN_TARGET(slot, what)                                   \
    if (!(slot)) return Fail(what ": the target object is missing")

Tween TweenSystem::Move(Handle<SceneObject> target, const glm::vec3& end, float duration) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Move, duration, false);
    BARKEEP_TWEEN_TARGET(s, "Move");
    // Every kind shares one vec4 for its end value, so a vec3 is padded with a zero w.
    s->end = glm::vec4(end, 0.0f);
    return Tween(id);
}

Tween TweenSystem::LocalMove(Handle<SceneObject> target, const glm::vec3& end, float duration) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Move, duration, true);
    BARKEEP_TWEEN_TARGET(s, "LocalMove");
    s->end = glm::vec4(end, 0.0f);
    return Tween(id);
}

Tween TweenSystem::MoveY(Handle<SceneObject> target, float endY, float duration) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::MoveY, duration, false);
    BARKEEP_TWEEN_TARGET(s, "MoveY");
    // The height goes in the y component, the same place it has in a full Move.
    s->end = glm::vec4(0.0f, endY, 0.0f, 0.0f);
    return Tween(id);
}

Tween TweenSystem::LocalMoveY(Handle<SceneObject> target, float endY, float duration) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::MoveY, duration, true);
    BARKEEP_TWEEN_TARGET(s, "LocalMoveY");
    s->end = glm::vec4(0.0f, endY, 0.0f, 0.0f);
    return Tween(id);
}

Tween TweenSystem::Jump(Handle<SceneObject> target, const glm::vec3& end, float power, int jumps, float duration,
                        Handle<SceneObject> newParent) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Jump, duration, false);
    BARKEEP_TWEEN_TARGET(s, "Jump");
    s->end = glm::vec4(end, 0.0f);
    s->power = power;
    // At least one arc, so a count of 0 or less still gives a usable jump.
    s->count = std::max(1, jumps);
    s->newParent = newParent.Id();
    return Tween(id);
}

Tween TweenSystem::LocalJump(Handle<SceneObject> target, const glm::vec3& end, float power, int jumps,
                             float duration, Handle<SceneObject> newParent) {
    Tween t = Jump(target, end, power, jumps, duration, newParent);
    // The slot is switched to local space after Jump has filled it, which is early enough because
    // the tween has not started. If Jump failed, its empty handle finds no slot and is returned
    // unchanged.
    if (Slot* s = core_->Get(t.Id())) s->local = true;
    return t;
}

Tween TweenSystem::Rotate(Handle<SceneObject> target, const glm::vec3& endEuler, float duration, RotateMode mode) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Rotate, duration, false);
    BARKEEP_TWEEN_TARGET(s, "Rotate");
    s->end = glm::vec4(endEuler, 0.0f);
    s->rotateMode = mode;
    return Tween(id);
}

Tween TweenSystem::LocalRotate(Handle<SceneObject> target, const glm::vec3& endEuler, float duration,
                               RotateMode mode) {
    Tween t = Rotate(target, endEuler, duration, mode);
    // Same approach as LocalJump: reuse the world version, then change the space before the first
    // update.
    if (Slot* s = core_->Get(t.Id())) s->local = true;
    return t;
}

Tween TweenSystem::RotateAdd(Handle<SceneObject> target, const glm::vec3& localAxis, float degrees, float duration) {
    // Compares the squared length, so an axis shorter than about 0.000001 counts as zero. Such an
    // axis gives no direction to turn about.
    if (glm::dot(localAxis, localAxis) < 1e-12f) return Fail("RotateAdd: the axis is zero");
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::RotateAdd, duration, true);
    BARKEEP_TWEEN_TARGET(s, "RotateAdd");
    s->axis = localAxis;
    // The angle is a single number and sits in x; the direction is held apart in axis.
    s->end = glm::vec4(degrees, 0.0f, 0.0f, 0.0f);
    return Tween(id);
}

Tween TweenSystem::LookAt(Handle<SceneObject> target, const glm::vec3& worldPoint, float duration,
                          AxisConstraint axis, const glm::vec3& up) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::LookAt, duration, false);
    BARKEEP_TWEEN_TARGET(s, "LookAt");
    s->point = worldPoint;
    // The axis field holds the up vector for this kind, while RotateAdd keeps its turning axis
    // there and ShakePosition its strength.
    s->axis = up;
    s->axisConstraint = axis;
    return Tween(id);
}

Tween TweenSystem::Scale(Handle<SceneObject> target, const glm::vec3& end, float duration) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Scale, duration, true);
    BARKEEP_TWEEN_TARGET(s, "Scale");
    s->end = glm::vec4(end, 0.0f);
    return Tween(id);
}

Tween TweenSystem::ScaleFromZero(Handle<SceneObject> target, float duration) {
    // Built as a tween to zero and then turned round by From, so zero becomes the start and the
    // current scale the end.
    return Scale(target, glm::vec3(0.0f), duration).From();
}

Tween TweenSystem::PunchScale(Handle<SceneObject> target, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Punch, duration, true);
    BARKEEP_TWEEN_TARGET(s, "PunchScale");
    s->end = glm::vec4(punch, 0.0f);
    // Punch and shake both keep the number of swings in count, with a minimum of 1. The power
    // field differs: elasticity here, randomness in ShakePosition.
    s->count = std::max(1, vibrato);
    s->power = elasticity;
    return Tween(id);
}

Tween TweenSystem::ShakePosition(Handle<SceneObject> target, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut, ShakeMode mode) {
    TweenId id;
    Slot* s = MakeTransform(*core_, id, target, Kind::Shake, duration, true);
    BARKEEP_TWEEN_TARGET(s, "ShakePosition");
    s->axis = strength;
    s->count = std::max(1, vibrato);
    s->power = randomness;
    s->snapping = snapping;
    s->fadeOut = fadeOut;
    s->shakeMode = mode;
    return Tween(id);
}

#undef BARKEEP_TWEEN_TARGET

namespace {

// Shared body of the To overloads. The kind must match T, since the getter and setter are stored
// as Access<T>; each overload passes a fixed pair. No target is set, so KillAll for an object does
// not find the tween unless one is given later.
template <class T>
Tween MakeValue(detail::TweenCore& core, Kind kind, std::function<T()> getter, std::function<void(T)> setter,
                const glm::vec4& end, float duration) {
    // Checked before Create, so a refused call uses up no slot.
    if (!getter || !setter) return Fail("To: a getter and a setter are both required");
    const TweenId id = core.Create(false, kind);
    Slot* s = core.Get(id);
    s->duration = std::max(0.0f, duration);
    s->end = end;
    s->access = detail::Access<T>{std::move(getter), std::move(setter)};
    return Tween(id);
}

}  // namespace

Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // The unused components are filled with zeros: an end of 5 is stored as (5, 0, 0, 0).
    return MakeValue<float>(*core_, Kind::Float, std::move(getter), std::move(setter), {end, 0, 0, 0}, duration);
}
Tween TweenSystem::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
                      float duration) {
    return MakeValue<glm::vec2>(*core_, Kind::Vec2, std::move(getter), std::move(setter), {end, 0, 0}, duration);
}
Tween TweenSystem::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
                      float duration) {
    return MakeValue<glm::vec3>(*core_, Kind::Vec3, std::move(getter), std::move(setter), {end, 0}, duration);
}
Tween TweenSystem::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
                      float duration) {
    return MakeValue<glm::vec4>(*core_, Kind::Vec4, std::move(getter), std::move(setter), end, duration);
}
Tween TweenSystem::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                      float duration) {
    return MakeValue<Color>(*core_, Kind::ColorValue, std::move(getter), std::move(setter), end.ToVec4(), duration);
}

Sequence TweenSystem::NewSequence() { return Sequence(core_->Create(true, Kind::Sequence)); }

int TweenSystem::KillAll(ObjectId target, bool complete) {
    // A null target would otherwise equal the target of every tween that has none, and kill them
    // all.
    if (!target) return 0;
    return core_->KillAll(&target, complete);
}

// A null pointer tells the core to match every top-level tween, unlike a pointer to an id.
int TweenSystem::KillAll(bool complete) { return core_->KillAll(nullptr, complete); }

int TweenSystem::KillAllInHierarchy(const SceneObject& root, bool complete) {
    return core_->KillAllInHierarchy(root.GetTransform(), complete);
}

bool TweenSystem::IsTweening(ObjectId target, bool onlyPlaying) const {
    return core_->IsTweening(target, onlyPlaying);
}

}  // namespace engine::tween
