#pragma once
// Connects a settings switch to one boolean setting. Each time it is enabled it shows the
// setting's value (`_onPrefab` shown and `_offPrefab` hidden for true, the reverse for false), sets
// the toggle to it without the toggle's own notification, and from then until it is disabled
// follows the setting's changes and writes the player's flips of the toggle to the setting.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Toggle;
}

namespace barkeep {

class UI_SettingsToggleItem : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Setup(engine::ui::Toggle* toggle, engine::SceneObject* onPrefab, engine::SceneObject* offPrefab,
               std::string settingsKey);

private:
    friend struct UI_SettingsToggleItemFields;
    void ShowValue(bool value);
    void WriteValue(bool value);

    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::SceneObject> _onPrefab;
    engine::Handle<engine::SceneObject> _offPrefab;
    std::string _settingsKey;
    engine::EventToken _settingToken;
    engine::EventToken _toggleToken;
};

}  // namespace barkeep
