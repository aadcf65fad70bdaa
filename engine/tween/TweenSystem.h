#pragma once
// The tween manager: owns every tween and sequence of a world and advances them once per frame
// in the tween phase (after routines, before late handlers). Tweens and sequences live in
// pools of reused slots; SetCapacity reserves them up front and the pools grow on demand.
//
//   auto tweens = TweenSystem::Install(world);
//   tweens->Scale(glass, 1.2f, 0.3f).SetLoops(2, LoopType::Yoyo);

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Makes a system, adds it to the world and makes it current.
    static std::shared_ptr<TweenSystem> Install(World& world);
    // The most recently made system still alive, or nullptr.
    static TweenSystem* Current();

    void OnTweens() override;
    // Advances every playing tween; OnTweens passes the frame's scaled and unscaled times.
    void Update(float deltaTime, float unscaledDeltaTime);

    // --- pools and defaults --------------------------------------------------------
    void SetCapacity(size_t tweens, size_t sequences);
    size_t TweenCapacity() const;
    size_t SequenceCapacity() const;
    size_t ActiveTweenCount() const;     // live tweens (inside sequences too)
    size_t ActiveSequenceCount() const;
    // The ease used by tweens whose ease is Unset (OutQuad unless changed).
    void SetDefaultEase(Ease ease, float overshoot = kDefaultOvershoot);
    Ease DefaultEase() const;
    void SetDefaultAutoKill(bool autoKill);

    // --- transforms (the tween's target is the object) -------------------------------
    Tween Move(Handle<SceneObject> target, const glm::vec3& end, float duration);
    Tween LocalMove(Handle<SceneObject> target, const glm::vec3& end, float duration);
    Tween MoveY(Handle<SceneObject> target, float endY, float duration);
    Tween LocalMoveY(Handle<SceneObject> target, float endY, float duration);
    // Arcs `jumps` times, each peaking `power` above the straight path. With newParent set, the
    // object is first re-parented to it (keeping its world position) when the jump starts.
    Tween Jump(Handle<SceneObject> target, const glm::vec3& end, float power, int jumps, float duration,
               Handle<SceneObject> newParent = {});
    Tween LocalJump(Handle<SceneObject> target, const glm::vec3& end, float power, int jumps, float duration,
                    Handle<SceneObject> newParent = {});
    // To Euler angles (degrees).
    Tween Rotate(Handle<SceneObject> target, const glm::vec3& endEuler, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Handle<SceneObject> target, const glm::vec3& endEuler, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // Adds `degrees` about a local axis on top of whatever else turns the object.
    Tween RotateAdd(Handle<SceneObject> target, const glm::vec3& localAxis, float degrees, float duration);
    Tween RotateAddLocalY(Handle<SceneObject> target, float degrees, float duration) {
        return RotateAdd(target, {0, 1, 0}, degrees, duration);
    }
    Tween LookAt(Handle<SceneObject> target, const glm::vec3& worldPoint, float duration,
                 AxisConstraint axis = AxisConstraint::None, const glm::vec3& up = {0, 1, 0});
    Tween Scale(Handle<SceneObject> target, const glm::vec3& end, float duration);
    Tween Scale(Handle<SceneObject> target, float end, float duration) {
        return Scale(target, glm::vec3(end), duration);
    }
    // Grows from zero to the current scale.
    Tween ScaleFromZero(Handle<SceneObject> target, float duration);
    // Swings the local scale by `punch` and back, `vibrato` swings, returning exactly to the start.
    // elasticity 0..1: how far the swings go past the start on the way back.
    Tween PunchScale(Handle<SceneObject> target, const glm::vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // Shakes the local position about its start and returns exactly to it.
    // randomness 0..180 degrees; snapping rounds to whole units; fadeOut shrinks the swings.
    Tween ShakePosition(Handle<SceneObject> target, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                        ShakeMode mode = ShakeMode::Full);

    // --- any value through a getter and a setter --------------------------------------
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
             float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
             float duration);
    Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end, float duration);

    Sequence NewSequence();

    // --- queries and bulk control ------------------------------------------------------
    // Kills every top-level tween and sequence linked to target; returns how many.
    int KillAll(ObjectId target, bool complete = false);
    int KillAll(bool complete = false);
    // Kills every top-level tween and sequence that targets `root`, one of its descendants, or a
    // component of any of them; a sequence goes when any of its (nested) children does.
    // Returns how many. Tweens that reach the objects only through their own getters and
    // setters, with no target set, are not found.
    int KillAllInHierarchy(const SceneObject& root, bool complete = false);
    // A live tween (or sequence child) is linked to target; onlyPlaying skips paused ones.
    bool IsTweening(ObjectId target, bool onlyPlaying = false) const;

    detail::TweenCore& Core() { return *core_; }

private:
    std::unique_ptr<detail::TweenCore> core_;
    TweenSystem* previous_ = nullptr;
};

}  // namespace engine::tween
