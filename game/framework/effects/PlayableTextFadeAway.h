#pragma once
// A text that floats up by _movementY world units and fades from _maxAlpha to _minAlpha over
// _duration. Placed by a world position (shown on a screen canvas when the object carries a
// WorldPointOnScreen).

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "game/framework/effects/PlayablePooledObject.h"

namespace barkeep {

struct PlayableTextFadeAwayFields;

class PlayableTextFadeAway : public PlayablePooledObject {
public:
    // The base spawn, then the text's alpha = _maxAlpha.
    void Spawn() override;
    // The rise and the fade, together.
    void Play() override;
    void Play(const glm::vec3& worldPos);
    void Play(const glm::vec3& worldPos, const std::string& text);
    // The colour's alpha included.
    void Play(const glm::vec3& worldPos, const std::string& text, const engine::Color& color);

    engine::ui::Text* Label() const { return _text.Get(); }

private:
    friend struct PlayableTextFadeAwayFields;
    engine::Handle<engine::ui::Text> _text;
    float _movementY = 1.0f;
    float _duration = 1.0f;
    float _minAlpha = 0.0f;
    float _maxAlpha = 1.0f;
    engine::Ease _ease = engine::Ease::Linear;
};

}  // namespace barkeep
