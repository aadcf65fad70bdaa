#pragma once
// Applies the frame-rate cap setting: the engine's target frame rate is FPS_CAP_ON (60) while the
// setting `_fpsCapSettingId` is true and FPS_CAP_OFF (30) while it is false; it follows changes
// from its start until it is destroyed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace barkeep {

class FpsSettingApplier : public engine::Component {
public:
    static constexpr int FPS_CAP_ON = 60;
    static constexpr int FPS_CAP_OFF = 30;

    void OnStart() override;
    void OnDestroy() override;

    void SetFpsCapSettingId(std::string key) { _fpsCapSettingId = std::move(key); }

private:
    friend struct FpsSettingApplierFields;
    void Apply(bool capOn);

    std::string _fpsCapSettingId;
    engine::EventToken _token;
};

}  // namespace barkeep
