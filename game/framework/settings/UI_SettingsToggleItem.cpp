/*
 * Links a toggle and one boolean setting in both directions while the item is enabled. A flip goes
 * through WriteValue into the database, whose key event comes back to ShowValue, which updates the
 * two objects and the toggle. ShowValue sets the toggle without notification, so the round ends
 * there.
 */
#include "game/framework/settings/UI_SettingsToggleItem.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/settings/SettingsDatabase.h"

namespace barkeep {

// Call this while the item is disabled: OnDisable uses the current key and toggle to find the
// subscriptions that OnEnable made.
void UI_SettingsToggleItem::Setup(engine::ui::Toggle* toggle, engine::SceneObject* onPrefab,
                                  engine::SceneObject* offPrefab, std::string settingsKey) {
    _toggle = engine::Handle<engine::ui::Toggle>(toggle);
    _onPrefab = engine::Handle<engine::SceneObject>(onPrefab);
    _offPrefab = engine::Handle<engine::SceneObject>(offPrefab);
    _settingsKey = std::move(settingsKey);
}

void UI_SettingsToggleItem::OnEnable() {
    // Changes made while the item was disabled were not heard, so the value is read afresh on each
    // enable.
    const bool value = SettingsDatabase::GetBool(_settingsKey);
    ShowValue(value);
    _settingToken = SettingsDatabase::AddBooleanChangeListener(_settingsKey, this, &UI_SettingsToggleItem::ShowValue);
    if (engine::ui::Toggle* toggle = _toggle.Get())
        _toggleToken = toggle->OnValueChanged().Subscribe(this, &UI_SettingsToggleItem::WriteValue);
    else
        VaskelLogger::LogError("UI_SettingsToggleItem for [" + _settingsKey + "] has no toggle", this);
}

void UI_SettingsToggleItem::OnDisable() {
    if (_settingToken) SettingsDatabase::RemoveBooleanChangeListener(_settingsKey, _settingToken);
    // The toggle may have been destroyed before this item is disabled, in which case there is
    // nothing to unsubscribe from.
    if (engine::ui::Toggle* toggle = _toggle.Get(); toggle && _toggleToken) toggle->OnValueChanged().Unsubscribe(_toggleToken);
    _settingToken = {};
    _toggleToken = {};
}

// Each widget is optional here, and one that is missing does not keep the others from being
// updated.
void UI_SettingsToggleItem::ShowValue(bool value) {
    if (engine::SceneObject* on = _onPrefab.Get()) on->SetActive(value);
    if (engine::SceneObject* off = _offPrefab.Get()) off->SetActive(!value);
    if (engine::ui::Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(value);
}

// The on and off objects are not touched here. A flip to true stores true, and the key's event
// then calls ShowValue(true).
void UI_SettingsToggleItem::WriteValue(bool value) { SettingsDatabase::SetBool(_settingsKey, value); }

struct UI_SettingsToggleItemFields {
    static void Describe(engine::ClassBuilder<UI_SettingsToggleItem>& c) {
        c.Field("_toggle", &UI_SettingsToggleItem::_toggle);
        c.Field("_onPrefab", &UI_SettingsToggleItem::_onPrefab);
        c.Field("_offPrefab", &UI_SettingsToggleItem::_offPrefab);
        c.Field("_settingsKey", &UI_SettingsToggleItem::_settingsKey);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_SettingsToggleItem, engine::Component>("UI_SettingsToggleItem",
                                                                &UI_SettingsToggleItemFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
