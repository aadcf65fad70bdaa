#pragma once
// Takes the view away from the player to show targets one after another, then gives it back.
//
// Shots wait in a FIFO queue. Each frame (after `_startTimer` has run out, which holds shots back
// at scene start only) the camera takes the next shot when the current one's time is up: the
// first of a run raises OnAttentionBegin, each shot switches to the other of the two virtual
// cameras (so the brain blends from shot to shot) and raises OnAttentionChanged; when the queue is
// empty both cameras go off and OnAttentionEnd is raised (the brain blends back to the gameplay
// camera). A shot whose target is gone by the time it comes up is skipped.
//
// Queuing refuses a shot without a target ("Provided attention target transform is null") and the
// same settings object while it already waits ("Provided attention target is already in queue");
// the shot being shown is no longer in the queue and can be queued again.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/render/VirtualCamera.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/attention/AttentionCameraSettings.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

struct AttentionTargetWithCallback {
    AttentionCameraSettings TargetSettings;
    std::function<void()> OnCameraFocus;
    // The queued settings object, compared by identity only (never dereferenced).
    std::uintptr_t Identity = 0;
};

class AttentionCamera : public Singleton<AttentionCamera> {
public:
    // The two attention cameras and which one is current.
    class DualCamera {
    public:
        DualCamera() = default;
        DualCamera(engine::Handle<engine::render::VirtualCamera> first,
                   engine::Handle<engine::render::VirtualCamera> second)
            : _cameras{first, second} {}
        engine::render::VirtualCamera* Current() const { return _cameras[CurrentIndex()].Get(); }
        engine::render::VirtualCamera* Previous() const { return _cameras[PreviousIndex()].Get(); }
        int CurrentIndex() const { return _currentCameraIndex; }
        int PreviousIndex() const { return (_currentCameraIndex + 1) % 2; }
        void Switch() { _currentCameraIndex = PreviousIndex(); }
        void EnableCurrent();
        void DisableBoth();
        bool IsActive() const;

    private:
        std::array<engine::Handle<engine::render::VirtualCamera>, 2> _cameras;
        int _currentCameraIndex = 0;
    };

    // Content limit: shots beyond it are refused (logged).
    static constexpr size_t MAX_QUEUED = 64;

    void OnCreate() override;
    void OnUpdate() override;

    // Queues a shot of `target` (identity: the object's address); `onCameraFocus` runs when it starts.
    void EnqueueAttentionTarget(const AttentionCameraSettings& target, std::function<void()> onCameraFocus = {});
    static bool HasAttention() { return _hasAttention; }
    size_t QueuedCount() const { return _targetsQueue.size(); }

    engine::EventToken AddAttentionBeginListener(std::function<void()> listener) {
        return OnAttentionBegin.AddListener(std::move(listener));
    }
    void RemoveAttentionBeginListener(engine::EventToken token) { OnAttentionBegin.RemoveListener(token); }
    engine::EventToken AddAttentionChangedListener(std::function<void()> listener) {
        return OnAttentionChanged.AddListener(std::move(listener));
    }
    void RemoveAttentionChangedListener(engine::EventToken token) { OnAttentionChanged.RemoveListener(token); }
    engine::EventToken AddAttentionEndListener(std::function<void()> listener) {
        return OnAttentionEnd.AddListener(std::move(listener));
    }
    void RemoveAttentionEndListener(engine::EventToken token) { OnAttentionEnd.RemoveListener(token); }

    engine::DesignerEvent<> OnAttentionBegin;
    engine::DesignerEvent<> OnAttentionChanged;
    engine::DesignerEvent<> OnAttentionEnd;

    // For cameras set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::render::VirtualCamera* first, engine::render::VirtualCamera* second, float startTimer) {
        _camera1 = first;
        _camera2 = second;
        _startTimer = startTimer;
    }

private:
    friend struct AttentionCameraFields;
    void TryPayAttention();
    void PointToTarget(const AttentionTargetWithCallback& shot);

    engine::Handle<engine::render::VirtualCamera> _camera1;
    engine::Handle<engine::render::VirtualCamera> _camera2;
    float _startTimer = 0.0f;
    float _attentionTimer = 0.0f;
    DualCamera _dualCamera;
    AttentionTargetWithCallback _currentTargetWithCallback;
    std::deque<AttentionTargetWithCallback> _targetsQueue;

    static inline bool _hasAttention = false;
};

}  // namespace barkeep
