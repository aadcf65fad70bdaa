/*
 * Mirrors a toggle's state in an image by choosing between two sprites. OnStart() finds the toggle
 * on the same object, subscribes to it and shows its present state; later changes reach Show()
 * through the event. The toggle and the token are kept so that OnDestroy() can end the
 * subscription.
 */
#include "game/framework/debug/Debug_UI_ToggleSpriteSetter.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

// Only stores the values and redraws nothing, so call it before OnStart() for the first sprite to
// be right.
void Debug_UI_ToggleSpriteSetter::Configure(engine::ui::Image* image, std::string onSprite, std::string offSprite) {
    _image = image;
    _onSprite = std::move(onSprite);
    _offSprite = std::move(offSprite);
}

void Debug_UI_ToggleSpriteSetter::OnStart() {
    engine::ui::Toggle* toggle = GetComponent<engine::ui::Toggle>();
    if (!toggle) {
        VaskelLogger::LogError("Debug_UI_ToggleSpriteSetter: no Toggle on its object", this);
        return;
    }
    _toggle = toggle;
    _toggleToken = toggle->OnValueChanged().Subscribe(*this, [this](bool on) { Show(on); });
    // The subscription covers later changes; the state the toggle already has must be shown once
    // by hand.
    Show(toggle->IsOn());
}

void Debug_UI_ToggleSpriteSetter::OnDestroy() {
    if (engine::ui::Toggle* toggle = _toggle.Get()) toggle->OnValueChanged().Unsubscribe(_toggleToken);
    _toggle = {};
}

void Debug_UI_ToggleSpriteSetter::Show(bool on) {
    if (engine::ui::Image* image = _image.Get()) image->SetSprite(on ? _onSprite : _offSprite);
}

struct Debug_UI_ToggleSpriteSetterFields {
    static void Describe(engine::ClassBuilder<Debug_UI_ToggleSpriteSetter>& c) {
        c.Field("_image", &Debug_UI_ToggleSpriteSetter::_image);
        c.Field("_onSprite", &Debug_UI_ToggleSpriteSetter::_onSprite);
        c.Field("_offSprite", &Debug_UI_ToggleSpriteSetter::_offSprite);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Debug_UI_ToggleSpriteSetter, engine::Component>("Debug_UI_ToggleSpriteSetter",
                                                                      &Debug_UI_ToggleSpriteSetterFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
