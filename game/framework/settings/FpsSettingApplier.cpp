/*
 * Turns one boolean setting into the engine's target frame rate, once at start and again whenever
 * the settings database raises that key.
 */
#include "game/framework/settings/FpsSettingApplier.h"

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/settings/SettingsDatabase.h"

namespace barkeep {

void FpsSettingApplier::OnStart() {
    // The listener hears only later SetBool calls, so the current value is applied here first. An
    // unknown key reads as false and gives 30.
    Apply(SettingsDatabase::GetBool(_fpsCapSettingId));
    _token = SettingsDatabase::AddBooleanChangeListener(_fpsCapSettingId, this, &FpsSettingApplier::Apply);
}

void FpsSettingApplier::OnDestroy() {
    // The token is empty when the subscription at start failed.
    if (_token) SettingsDatabase::RemoveBooleanChangeListener(_fpsCapSettingId, _token);
    _token = {};
}

void FpsSettingApplier::Apply(bool capOn) { engine::Time::SetTargetFrameRate(capOn ? FPS_CAP_ON : FPS_CAP_OFF); }

struct FpsSettingApplierFields {
    static void Describe(engine::ClassBuilder<FpsSettingApplier>& c) {
        c.Field("_fpsCapSettingId", &FpsSettingApplier::_fpsCapSettingId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<FpsSettingApplier, engine::Component>("FpsSettingApplier", &FpsSettingApplierFields::Describe), true);
}  // namespace

}  // namespace barkeep
