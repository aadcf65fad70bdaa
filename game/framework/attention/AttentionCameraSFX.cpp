/*
 * Plays whoosh sounds in answer to the events of the attention camera on the same object. OnStart
 * finds that camera and adds one listener for a changed shot and one for the end of a run, and
 * OnDestroy removes both by their tokens.
 */
#include "game/framework/attention/AttentionCameraSFX.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/attention/AttentionCamera.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void AttentionCameraSFX::OnStart() {
    AttentionCamera* camera = GetObject().GetComponent<AttentionCamera>();
    // Without a camera no listener is added, _attentionCamera stays empty, and OnDestroy has
    // nothing to undo.
    if (!camera) {
        VaskelLogger::LogError("there was no Attention camera here", this);
        return;
    }
    _attentionCamera = camera;
    // The listeners capture this, so they must not outlive the component. Sound id and position
    // are read when the event fires, not at registration.
    _changedToken = camera->AddAttentionChangedListener(
        [this] { AudioManager::PlayAtPosition(_whooshInPlayableAudioId, GetTransform().Position()); });
    _endToken = camera->AddAttentionEndListener(
        [this] { AudioManager::PlayAtPosition(_whooshOutPlayableAudioId, GetTransform().Position()); });
}

void AttentionCameraSFX::OnDestroy() {
    // The camera may be destroyed first; the handle is then empty and the removal is skipped.
    if (AttentionCamera* camera = _attentionCamera.Get()) {
        camera->RemoveAttentionChangedListener(_changedToken);
        camera->RemoveAttentionEndListener(_endToken);
    }
}

struct AttentionCameraSFXFields {
    static void Describe(engine::ClassBuilder<AttentionCameraSFX>& c) {
        c.Field("_whooshInPlayableAudioId", &AttentionCameraSFX::_whooshInPlayableAudioId);
        c.Field("_whooshOutPlayableAudioId", &AttentionCameraSFX::_whooshOutPlayableAudioId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<AttentionCameraSFX, engine::Component>("AttentionCameraSFX", &AttentionCameraSFXFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
