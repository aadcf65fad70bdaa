#pragma once
// The valid boolean settings and their defaults, as the designer lists them. Each key must appear
// once; a repeated key is logged when the asset loads and its first default is the one used.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace barkeep {

struct StringToBoolMapping {
    std::string Key;
    bool Value = false;
};

class SettingsDefaultValuesAsset : public engine::Asset {
public:
    const std::vector<StringToBoolMapping>& Booleans() const { return _booleans; }
    // For assets set up in code (tests, tools).
    void SetBooleans(std::vector<StringToBoolMapping> booleans) { _booleans = std::move(booleans); }
    void OnLoaded() override;

private:
    friend struct SettingsDefaultValuesAssetFields;
    std::vector<StringToBoolMapping> _booleans;
};

}  // namespace barkeep
