#pragma once
// The player's warning pop-up: a prepared, paused, reusable sequence punches the pop-up's scale
// and fades its canvas group from alpha 0 to 1 over the same time; a callback at the sequence's
// start flips the pop-up object's active state. StartWarning plays it forwards with the text;
// ResetPopUp plays it backwards.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace barkeep {

class ResourceCarrierWarning : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    void StartWarning(const std::string& text);
    void ResetPopUp();

    void Configure(engine::SceneObject* popUp, engine::ui::CanvasGroup* canvasGroup, engine::ui::Text* text);
    const std::string& LastText() const { return _lastText; }

private:
    friend struct CarrierFields;
    void PrepareSequence();

    engine::Handle<engine::SceneObject> _popUp;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    ObjectPunchScaleTweenSettings _objectPunchScaleSettings;
    engine::Handle<engine::ui::Text> _text;
    engine::tween::Sequence _popUpSequence;
    std::string _lastText;
};

}  // namespace barkeep
