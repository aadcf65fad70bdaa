#pragma once
// Whoosh sounds of the attention camera on its own object: one when a shot begins or changes,
// one when the view returns to the player, each at the camera object's position.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace barkeep {

class AttentionCamera;

class AttentionCameraSFX : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

private:
    friend struct AttentionCameraSFXFields;
    std::string _whooshInPlayableAudioId;
    std::string _whooshOutPlayableAudioId;
    engine::Handle<AttentionCamera> _attentionCamera;
    engine::EventToken _changedToken;
    engine::EventToken _endToken;
};

}  // namespace barkeep
