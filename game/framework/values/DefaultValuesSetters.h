#pragma once
// Scene components that reset chosen value assets to default values when they are created, in
// list order, through the asset's write (so subscribers hear only of real changes).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/values/ValueAssets.h"

namespace barkeep {

struct BoolAssetDefaultValueSetter {
    engine::Handle<barkeep::BoolAsset> BoolAssetObject;
    bool DefaultValue = false;
    // A missing asset is logged and skipped.
    void SetDefaultValue() const;
};

struct FloatAssetDefaultValueSetter {
    engine::Handle<barkeep::FloatAsset> FloatAssetObject;
    float DefaultValue = 0.0f;
    void SetDefaultValue() const;
};

class DefaultValuesSetterForBoolAssets : public engine::Component {
public:
    void OnCreate() override;
    std::vector<BoolAssetDefaultValueSetter>& Setters() { return _boolAssetDefaultValueSettersList; }

private:
    friend struct DefaultValuesSetterFields;
    std::vector<BoolAssetDefaultValueSetter> _boolAssetDefaultValueSettersList;
};

class DefaultValuesSetterForFloatAsset : public engine::Component {
public:
    void OnCreate() override;
    std::vector<FloatAssetDefaultValueSetter>& Setters() { return _floatAssetDefaultValueSettersList; }

private:
    friend struct DefaultValuesSetterFields;
    std::vector<FloatAssetDefaultValueSetter> _floatAssetDefaultValueSettersList;
};

}  // namespace barkeep
