#pragma once
// Start-up components that make en-US the default culture of the process (see CultureInfo):
// CultureManager when created, CultureInfoInitializer when it starts.

#include <optional>

#include "engine/core/Component.h"
#include "game/framework/boot/CultureInfo.h"

namespace barkeep {

class CultureManager : public engine::Component {
public:
    void OnCreate() override;
    const std::optional<CultureInfo>& Culture() const { return _culture; }

private:
    std::optional<CultureInfo> _culture;
};

class CultureInfoInitializer : public engine::Component {
public:
    void OnStart() override;
    const std::optional<CultureInfo>& Culture() const { return _culture; }

private:
    std::optional<CultureInfo> _culture;
};

}  // namespace barkeep
