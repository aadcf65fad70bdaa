#pragma once
// Warms up the pooled UI particle effects a screen will use: when it starts, each listed effect
// is taken from its pool and played, without its sound, at _playPosition, Count times, so that
// its instances exist before the first reward needs them (no hitch, no allocation then).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"

namespace barkeep {

struct PlayableIdAndCount {
    std::string PlayableId;
    int Count = 0;
};

class UI_ParticlesInitializer : public engine::Component {
public:
    void OnStart() override;

    void SetParticles(std::vector<PlayableIdAndCount> ids) { _uiParticleIds = std::move(ids); }
    void SetPlayPosition(engine::TransformRef position) { _playPosition = position; }

private:
    friend struct UI_ParticlesInitializerFields;
    std::vector<PlayableIdAndCount> _uiParticleIds;
    engine::TransformRef _playPosition;
};

}  // namespace barkeep
