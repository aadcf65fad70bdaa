#pragma once
// The in-game debug menu: the game speed (a text field and a +1 button), one row per resource
// kind of the wallet to add, remove or zero amounts (Debug_UI_ResourceView), and buttons that
// save and reload the application or wipe every save database and reload.
//
// At creation: Load(), then one copy of the row template per kind of `_resourceSystem` under
// `_resourceViewContainer`, then the speed field shows the time scale; from then on every text
// of it that reads as a number sets the time scale (clamped to 0..kMaxTimeScale).
// The menu's own data (the amount texts) lives in the preferences store under PLAYER_PREFS_KEY.
// Execution order 10: after the widgets of its panel, whose own creation applies their authored text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/serialize/TemplateRef.h"
#include "game/framework/debug/Debug_MenuSaveData.h"

namespace engine::ui {
class TextInput;
}

namespace barkeep {

class Debug_UI_ResourceView;
class ResourceSystem;

class Debug_UI_Menu : public engine::Component {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY = "Debug_SaveData";
    static constexpr float kMaxTimeScale = 100.0f;

    int ExecutionOrder() const override { return 10; }
    void OnCreate() override;

    // Reads the menu's data from the preferences (new data when there is none or it cannot be
    // read); every kind without an entry gets `_defaultResourceAddAmount`, and then it is saved.
    void Load();
    void Save();
    // When the speed field reads as a number, its text becomes that number + 1 (which sets the speed).
    void IncrementTimeScale();
    // Saves everything, then reloads the application from the boot scene.
    void ReloadApplication();
    // Deletes every save database file, then reloads the application from the boot scene.
    void ClearApplicationData();

    Debug_MenuSaveData SaveData;

    const std::vector<engine::Handle<Debug_UI_ResourceView>>& Rows() const { return _rows; }

    // For menus set up in code (tests); content sets these through the registry.
    void Configure(ResourceSystem* resourceSystem, engine::TemplateRef resourceView,
                   engine::TransformRef resourceViewContainer, engine::ui::TextInput* timeScaleInputField,
                   int defaultResourceAddAmount);

    // A number as the speed field writes it: "2", "2.5".
    static std::string TimeScaleText(float scale);

private:
    friend struct Debug_UI_MenuFields;
    void OnTimeScaleTextChanged(const std::string& text);

    int _defaultResourceAddAmount = 100;
    engine::Handle<ResourceSystem> _resourceSystem;
    engine::TemplateRef _resourceView;
    engine::TransformRef _resourceViewContainer;
    engine::Handle<engine::ui::TextInput> _timeScaleInputField;
    std::vector<engine::Handle<Debug_UI_ResourceView>> _rows;
};

}  // namespace barkeep
