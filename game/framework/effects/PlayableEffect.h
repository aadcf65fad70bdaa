#pragma once
// For designers: Play() (bound to designer events) plays _playableId at the world position of
// _playablePoint (this object when unset) through the playable manager.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"

namespace barkeep {

struct PlayableEffectFields;

class PlayableEffect : public engine::Component {
public:
    void Play();
    // For effects set up in code (tests, tools); content sets these through the registry.
    void SetPlayable(std::string playableId, engine::Transform* point) {
        _playableId = std::move(playableId);
        _playablePoint = point;
    }

private:
    friend struct PlayableEffectFields;
    engine::TransformRef _playablePoint;
    std::string _playableId;
};

}  // namespace barkeep
