/*
 * Plays queued camera shots one at a time on two alternating virtual cameras.
 * EnqueueAttentionTarget only stores a shot; OnUpdate counts the timers down and then lets
 * TryPayAttention start the next one or end the run. The static _hasAttention marks a shot whose
 * time is still running, while the active state of the current camera tells whether a run is in
 * progress. The order of switching, enabling and raising events depends on that second check.
 */
#include "game/framework/attention/AttentionCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void AttentionCamera::DualCamera::EnableCurrent() {
    if (engine::render::VirtualCamera* previous = Previous()) previous->GetObject().SetActive(false);
    if (engine::render::VirtualCamera* current = Current()) current->GetObject().SetActive(true);
}

void AttentionCamera::DualCamera::DisableBoth() {
    for (const auto& camera : _cameras)
        if (engine::render::VirtualCamera* live = camera.Get()) live->GetObject().SetActive(false);
}

// Only the current camera is asked, so the answer describes the last shot shown as long as Switch
// has not been called yet.
bool AttentionCamera::DualCamera::IsActive() const {
    const engine::render::VirtualCamera* current = Current();
    return current && current->GetObject().ActiveInHierarchy();
}

void AttentionCamera::OnCreate() {
    // When registration is refused nothing below runs, so the shared _hasAttention flag is not
    // reset by that instance.
    if (!RegisterInstance()) return;
    // The pair copies both handles now, so Configure has to set the cameras before OnCreate runs.
    _dualCamera = DualCamera(_camera1, _camera2);
    _targetsQueue.clear();
    // The flag is static and outlives an instance, so a value left by an earlier camera must be
    // cleared.
    _hasAttention = false;
    if (!_camera1 || !_camera2) VaskelLogger::LogError("AttentionCamera: both attention cameras must be set", this);
}

void AttentionCamera::EnqueueAttentionTarget(const AttentionCameraSettings& target, std::function<void()> onCameraFocus) {
    if (!target.TargetTransform) {
        VaskelLogger::LogError("Provided attention target transform is null", this);
        return;
    }
    // The queue holds a copy of the settings, and the caller's address is kept just to spot
    // repeats. Two objects with equal values count as different shots.
    const auto identity = reinterpret_cast<std::uintptr_t>(&target);
    for (const AttentionTargetWithCallback& waiting : _targetsQueue)
        if (waiting.Identity == identity) {
            VaskelLogger::LogWarning("Provided attention target is already in queue", this);
            return;
        }
    if (_targetsQueue.size() >= MAX_QUEUED) {
        VaskelLogger::LogError("AttentionCamera: " + std::to_string(MAX_QUEUED) +
                                   " shots already wait; this one is dropped",
                               this);
        return;
    }
    _targetsQueue.push_back({target, std::move(onCameraFocus), identity});
}

void AttentionCamera::OnUpdate() {
    const float delta = engine::Time::DeltaTime();
    if (_startTimer > 0.0f) _startTimer -= delta;
    if (_hasAttention) {
        // Time runs out and the next shot starts within the same update. With AttentionTime 2 and
        // frames of 0.5 seconds, the timer reaches 0 on the fourth update and TryPayAttention then
        // takes the next shot at once.
        _attentionTimer -= delta;
        if (_attentionTimer <= 0.0f) _hasAttention = false;
    }
    TryPayAttention();
}

void AttentionCamera::TryPayAttention() {
    if (_hasAttention || _startTimer > 0.0f) return;
    if (engine::render::VirtualCamera* current = _dualCamera.Current()) {
        // The camera of the finished shot lets go of its target before the other one takes over.
        current->SetFollow({});
        current->SetLookAt({});
    }
    // Shots whose target went away while they waited are dropped as they come up.
    while (!_targetsQueue.empty() && !_targetsQueue.front().TargetSettings.TargetTransform) _targetsQueue.pop_front();
    if (!_targetsQueue.empty()) {
        // The shot is moved into a member before the pop, so it stays valid while listeners or its
        // own callback queue more shots.
        _currentTargetWithCallback = std::move(_targetsQueue.front());
        _targetsQueue.pop_front();
        // This must be tested before Switch, which makes the inactive camera current; tested
        // later, each shot of a run would raise the begin event. Starting from index 0, the first
        // shot uses _camera2, the second _camera1, and so on.
        if (!_dualCamera.IsActive()) OnAttentionBegin.Invoke();
        _dualCamera.Switch();
        _dualCamera.EnableCurrent();
        OnAttentionChanged.Invoke();
        PointToTarget(_currentTargetWithCallback);
    } else if (_dualCamera.IsActive()) {
        _dualCamera.DisableBoth();
        OnAttentionEnd.Invoke();
    }
}

void AttentionCamera::PointToTarget(const AttentionTargetWithCallback& shot) {
    _hasAttention = true;
    const AttentionCameraSettings& settings = shot.TargetSettings;
    _attentionTimer = settings.AttentionTime;
    if (engine::render::VirtualCamera* camera = _dualCamera.Current()) {
        camera->SetFollow(settings.TargetTransform);
        camera->SetLookAt(settings.TargetTransform);
        // The camera is placed at its offset directly: a target at (2, 0, 3) with the default
        // offset (0, 10, -10) puts it at (2, 10, -7).
        if (const engine::Transform* target = settings.TargetTransform.Get())
            camera->SetPosition(target->Position() + settings.FollowOffset);
        camera->SetFollowOffset(settings.FollowOffset);
        camera->SetTrackedObjectOffset(settings.TrackedObjectOffset);
    }
    // The callback comes last, so it sees the camera already aimed and HasAttention true.
    if (shot.OnCameraFocus) shot.OnCameraFocus();
}

struct AttentionCameraFields {
    static void DescribeSettings(engine::ClassBuilder<AttentionCameraSettings>& c) {
        // A default-built object supplies the field defaults, which keeps them equal to the
        // initializers in the struct.
        AttentionCameraSettings d;
        c.Field("TargetTransform", &AttentionCameraSettings::TargetTransform);
        c.Field("FollowOffset", &AttentionCameraSettings::FollowOffset, d.FollowOffset);
        c.Field("TrackedObjectOffset", &AttentionCameraSettings::TrackedObjectOffset, d.TrackedObjectOffset);
        c.Field("AttentionTime", &AttentionCameraSettings::AttentionTime, d.AttentionTime);
    }
    static void Describe(engine::ClassBuilder<AttentionCamera>& c) {
        c.Field("_camera1", &AttentionCamera::_camera1);
        c.Field("_camera2", &AttentionCamera::_camera2);
        c.Field("_startTimer", &AttentionCamera::_startTimer);
        c.Field("OnAttentionBegin", &AttentionCamera::OnAttentionBegin);
        c.Field("OnAttentionChanged", &AttentionCamera::OnAttentionChanged);
        c.Field("OnAttentionEnd", &AttentionCamera::OnAttentionEnd);
    }
};

namespace {
// The comma expression performs both registrations while this constant is initialized, and its
// closing true is the value stored.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<AttentionCameraSettings>("AttentionCameraSettings", &AttentionCameraFields::DescribeSettings),
     engine::Register<AttentionCamera, engine::Component>("AttentionCamera", &AttentionCameraFields::Describe), true);
}  // namespace

}  // namespace barkeep
