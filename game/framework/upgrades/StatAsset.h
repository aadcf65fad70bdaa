#pragma once
// A stat asset: a value asset that the upgrades write and gameplay reads through value
// references (tray capacity, walking speed, a machine's speed, an assistant's capacity). It adds
// only an id naming the stat. IntStatAsset is an IntAsset and FloatStatAsset a FloatAsset, so an
// IntReference or FloatReference can read either.

#include <string>

#include "game/framework/values/ValueAssets.h"

namespace barkeep {

template <class T, class TValueAsset>
class StatAsset : public TValueAsset {
public:
    using ValueType = T;
    using ValueAssetType = TValueAsset;
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

private:
    template <class A>
    friend struct StatAssetFields;
    std::string _id;
};

class IntStatAsset : public StatAsset<int, IntAsset> {};
class FloatStatAsset : public StatAsset<float, FloatAsset> {};

}  // namespace barkeep
