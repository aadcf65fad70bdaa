#pragma once
// Shows the state of the toggle on its own object with two sprites: `_onSprite` while it is on,
// `_offSprite` while it is off, from its start and on every change.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

namespace barkeep {

class Debug_UI_ToggleSpriteSetter : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    void Configure(engine::ui::Image* image, std::string onSprite, std::string offSprite);

private:
    friend struct Debug_UI_ToggleSpriteSetterFields;
    void Show(bool on);

    engine::Handle<engine::ui::Image> _image;
    std::string _onSprite;
    std::string _offSprite;
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::EventToken _toggleToken;
};

}  // namespace barkeep
