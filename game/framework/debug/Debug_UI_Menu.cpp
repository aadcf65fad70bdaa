/*
 * Runs the debug menu: wallet rows for the resource kinds, a game speed field, and actions that
 * reload the application or delete its saves. OnCreate loads the saved amount texts, builds a row
 * per kind from a template and connects the speed field. Speed changes pass through the field's
 * text and OnTimeScaleTextChanged, which parses, limits and applies them. SaveData is the menu's
 * state in memory, and Load and Save exchange it with the preferences store.
 */
#include "game/framework/debug/Debug_UI_Menu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/Preferences.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/TextInput.h"
#include "game/framework/debug/Debug_ReloadHandler.h"
#include "game/framework/debug/Debug_UI_ResourceView.h"
#include "game/framework/formatting/TextFormat.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resources/ResourceSystem.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {
namespace {

// The whole text as a finite number, or nothing.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Reaching the end of the text is required, so "1.5x" is refused although 1.5 was read from
    // it. The finite test is needed because from_chars also accepts "inf" and "nan".
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

// OnCreate reads all of these once to load the texts and build the rows, so call this before the
// component is created.
void Debug_UI_Menu::Configure(ResourceSystem* resourceSystem, engine::TemplateRef resourceView,
                              engine::TransformRef resourceViewContainer, engine::ui::TextInput* timeScaleInputField,
                              int defaultResourceAddAmount) {
    _resourceSystem = resourceSystem;
    _resourceView = std::move(resourceView);
    _resourceViewContainer = resourceViewContainer;
    _timeScaleInputField = timeScaleInputField;
    _defaultResourceAddAmount = defaultResourceAddAmount;
}

std::string Debug_UI_Menu::TimeScaleText(float scale) {
    // Two decimals at most, so a float such as 0.1f does not print as 0.100000001.
    return TextFormat::Format("{0:0.##}", static_cast<double>(scale));
}

void Debug_UI_Menu::OnCreate() {
    // Comes before the rows are built, so SaveData already holds a text for each kind when its row
    // is initialised.
    Load();
    ResourceSystem* system = _resourceSystem.Get();
    if (!system) VaskelLogger::LogError("Debug_UI_Menu: no resource system is set; the menu has no wallet rows", this);
    const engine::Template* row = _resourceView.Get();
    if (system && !row)
        VaskelLogger::LogError("Debug_UI_Menu: the row template '" + _resourceView.Path() + "' is not loaded", this);
    if (system && row) {
        for (const engine::Handle<Resource>& kind : system->Resources()) {
            if (!kind) continue;
            engine::SceneObject* copy = engine::Instantiate(*row, _resourceViewContainer.Get());
            Debug_UI_ResourceView* view = copy ? copy->GetComponent<Debug_UI_ResourceView>() : nullptr;
            if (!view) {
                VaskelLogger::LogError("Debug_UI_Menu: the row template has no Debug_UI_ResourceView", this);
                if (copy) GetWorld().Destroy(*copy);
                // Each row is made from the same template, so the other kinds would fail in the
                // same way; the loop stops after one error.
                break;
            }
            copy->SetName("Resource Row " + kind->Id());
            view->Initialize(kind.Get(), this);
            _rows.emplace_back(view);
        }
    }
    engine::ui::TextInput* speed = _timeScaleInputField.Get();
    if (!speed) {
        VaskelLogger::LogError("Debug_UI_Menu: no speed field is set", this);
        return;
    }
    // Shows the current speed without reporting it as an edit.
    speed->SetTextWithoutNotify(TimeScaleText(engine::Time::TimeScale()));
    speed->OnValueChanged().Subscribe(*this, [this](const std::string& text) { OnTimeScaleTextChanged(text); });
}

void Debug_UI_Menu::OnTimeScaleTextChanged(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    // Text that is not a number, such as an emptied field during typing, leaves the speed as it
    // is.
    if (!value) return;
    // Limited as a double before it is narrowed, so a huge entry such as 1e300 never reaches the
    // float conversion. An entry of -2 gives 0.
    const double clamped = std::clamp(*value, 0.0, static_cast<double>(kMaxTimeScale));
    const auto scale = static_cast<float>(clamped);
    if (clamped != *value)
        VaskelLogger::LogWarning("Debug menu: the game speed is kept within 0 to " + TimeScaleText(kMaxTimeScale) +
                                     "; " + text + " gives " + TimeScaleText(scale),
                                 this);
    engine::Time::SetTimeScale(scale);
}

// Falls back to empty data when nothing is stored or the stored text cannot be read, then fills in
// the kinds that lack a text.
void Debug_UI_Menu::Load() {
    std::optional<Debug_MenuSaveData> data;
    if (std::optional<std::string> text = engine::platform::Preferences().GetString(PLAYER_PREFS_KEY))
        data = Debug_MenuSaveData::FromJson(*text);
    bool changed = !data;
    SaveData = data ? std::move(*data) : Debug_MenuSaveData{};
    if (const ResourceSystem* system = _resourceSystem.Get()) {
        // try_emplace leaves existing texts alone and reports whether it inserted. With a default
        // of 100, a stored "250" stays and a kind without an entry gets "100". Entries for kinds
        // the system does not list are kept too.
        for (const engine::Handle<Resource>& kind : system->Resources())
            if (kind && SaveData.ResourcesAddAmounts.try_emplace(kind->Id(), std::to_string(_defaultResourceAddAmount)).second)
                changed = true;
    }
    // Writes back only if defaults were used or a kind was added, so an unchanged load causes no
    // write.
    if (changed) Save();
}

void Debug_UI_Menu::Save() { engine::platform::Preferences().SetString(PLAYER_PREFS_KEY, SaveData.ToJson()); }

// Adds 1 to the number in the field, not to the engine's current scale, so "1.5" becomes "2.5".
// The speed itself changes through the field's change event, and text that is not a number is left
// alone.
void Debug_UI_Menu::IncrementTimeScale() {
    engine::ui::TextInput* speed = _timeScaleInputField.Get();
    if (!speed) return;
    if (const std::optional<double> value = ParseNumber(speed->GetText()))
        speed->SetText(TimeScaleText(static_cast<float>(*value + 1.0)));
}

void Debug_UI_Menu::ReloadApplication() {
    // Waits for an autosave in flight (a plain forced save would be skipped while one runs), so
    // what changed since it began is written before the managers go.
    SaveManager::SaveBeforeQuit();
    Debug_ReloadHandler::ForceReloadApplication();
}

void Debug_UI_Menu::ClearApplicationData() {
    // A background write still running would put a file back after the deletion.
    engine::platform::FlushAsyncWrites();
    SaveManager::ClearSaveData();
    VaskelLogger::LogMessage("Debug menu: every save database was deleted", this);
    // Unlike ReloadApplication, this does not save first, since a save would write the state still
    // in memory back into the deleted databases.
    Debug_ReloadHandler::ForceReloadApplication();
}

struct Debug_UI_MenuFields {
    static void Describe(engine::ClassBuilder<Debug_UI_Menu>& c) {
        c.Field("_defaultResourceAddAmount", &Debug_UI_Menu::_defaultResourceAddAmount, 100);
        c.Field("_resourceSystem", &Debug_UI_Menu::_resourceSystem);
        c.Field("_resourceView", &Debug_UI_Menu::_resourceView);
        c.Field("_resourceViewContainer", &Debug_UI_Menu::_resourceViewContainer);
        c.Field("_timeScaleInputField", &Debug_UI_Menu::_timeScaleInputField);
        // Registered under these names so that content can call them; a changed string no longer
        // matches content that uses the old one.
        c.Method("Load", &Debug_UI_Menu::Load);
        c.Method("Save", &Debug_UI_Menu::Save);
        c.Method("IncrementTimeScale", &Debug_UI_Menu::IncrementTimeScale);
        c.Method("ReloadApplication", &Debug_UI_Menu::ReloadApplication);
        c.Method("ClearApplicationData", &Debug_UI_Menu::ClearApplicationData);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Debug_UI_Menu, engine::Component>("Debug_UI_Menu", &Debug_UI_MenuFields::Describe), true);
}  // namespace

}  // namespace barkeep
