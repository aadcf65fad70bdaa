/*
 * Passes a request for a fight shot from whoever raises the event to the attention camera.
 * ShotRequested holds one event shared by the whole program, and a FightCameraShot listens to it
 * only while enabled. On a request it moves itself to the target, points its settings at its own
 * transform and queues them.
 */
#include "game/bar/fighting/FightCamera.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/attention/AttentionCamera.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

// The event is created on first call, so it exists for any caller whatever the order of static
// initialisation.
engine::Event<const glm::vec3&, const AttentionShotSettings&>& FightCamera::ShotRequested() {
    static engine::Event<const glm::vec3&, const AttentionShotSettings&> event;
    return event;
}

void FightCameraShot::OnEnable() {
    _token = FightCamera::ShotRequested().Subscribe(this, &FightCameraShot::OnShotRequested);
}

void FightCameraShot::OnDisable() {
    FightCamera::ShotRequested().Unsubscribe(_token);
    _token = {};
}

void FightCameraShot::OnShotRequested(const glm::vec3& target, const AttentionShotSettings& settings) {
    AttentionCamera* camera = AttentionCamera::Instance();
    if (!camera) {
        VaskelLogger::LogError("FightCameraShot: a fight asked for its shot but there is no attention camera", this);
        return;
    }
    GetTransform().SetPosition(target);
    _attentionCameraSettings.TargetTransform = GetTransform();
    // A hold of 2 seconds replaces AttentionTime and stays in the settings; 0 or less leaves the
    // time already there.
    if (settings.HoldSeconds > 0.0f) _attentionCameraSettings.AttentionTime = settings.HoldSeconds;
    camera->EnqueueAttentionTarget(_attentionCameraSettings);
}

BARKEEP_REGISTER_RECORD(AttentionShotSettings) {
    // A default-built record supplies the defaults, so they are written only in the struct.
    AttentionShotSettings d;
    c.Field("HoldSeconds", &AttentionShotSettings::HoldSeconds, d.HoldSeconds);
    c.Field("TransitionSeconds", &AttentionShotSettings::TransitionSeconds, d.TransitionSeconds);
}

struct FightCameraShotFields {
    static void Describe(engine::ClassBuilder<FightCameraShot>& c) {
        c.Field("_attentionCameraSettings", &FightCameraShot::_attentionCameraSettings);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<FightCameraShot, engine::Component>("FightCameraShot", &FightCameraShotFields::Describe), true);
}  // namespace

}  // namespace barkeep
