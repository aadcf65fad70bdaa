#pragma once
// The gesture that switches the debug tools on in a shipped run: `_tapCount` presses inside the
// screen region `_regionMin`..`_regionMax` (fractions of the screen, origin bottom-left), each
// within `_tapWindowSeconds` real seconds of the first. The presses are read from Input without
// taking them, so whatever lies under the region still gets them. Put it on an object that
// stays active (not one of the hidden debug objects).

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace barkeep {

class DebugTapGesture : public engine::Component {
public:
    // Installs the UI runtime, which applies the queued input every frame.
    void OnCreate() override;
    void OnUpdate() override;

    // Bound to buttons: switches the debug tools on or off (DebugTools::SetEnabled).
    void SetDebugToolsEnabled(bool enabled);

    void SetGesture(int tapCount, float tapWindowSeconds, glm::vec2 regionMin, glm::vec2 regionMax);
    int TapsSoFar() const { return _taps; }

private:
    friend struct DebugTapGestureFields;
    bool InRegion(glm::vec2 screenPixels) const;

    int _tapCount = 5;
    float _tapWindowSeconds = 3.0f;
    glm::vec2 _regionMin{0.4f, 0.9f};
    glm::vec2 _regionMax{0.6f, 1.0f};
    int _taps = 0;
    double _firstTapTime = 0.0;
};

}  // namespace barkeep
