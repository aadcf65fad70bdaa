#pragma once
// A resource kind (money, experience, a drink or glass kind) and its wallet amount.
//
// Everything but the amount is designer data. The amount lives in the asset for the whole run,
// shared by every scene; a ResourceSystem listing the kind reads it from the save databases and
// writes it back. Setting Amount to a new value raises AmountChanged with it; SetAmount has no
// limit. Wallet writers add and take through Add and TrySpend, which never wrap.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/serialize/TemplateRef.h"

namespace barkeep {

class Resource : public engine::Asset {
public:
    const std::string& Id() const { return _id; }
    // Sprites are content paths.
    const std::string& Icon() const { return _icon; }
    const std::string& BackgroundIcon() const { return _backgroundIcon; }
    const std::string& DisplayName() const { return _displayName; }
    int StartingAmount() const { return _startingAmount; }
    const engine::TemplateRef& Prefab() const { return _prefab; }
    const std::string& DropPlayableId() const { return _dropPlayableId; }
    const std::string& CollectPlayableId() const { return _collectPlayableId; }
    float MeshHeight() const { return _meshHeight; }

    int Amount() const { return _amount; }
    // Nothing happens when the value is the current one; otherwise AmountChanged is raised.
    void SetAmount(int amount);

    // Adds `delta` (a negative one takes). A sum past the int maximum stops there (a warning, once
    // per kind and run). A take that would leave less than 0 stops at 0 (an error, once per kind
    // and run: the spender skipped its affordability check); a negative amount is not taken further.
    void Add(int delta);
    // Takes `amount` when at least that much is held; otherwise (or for a negative amount) false
    // and nothing changes.
    bool TrySpend(int amount);

    // Sets the amount without raising AmountChanged and drops every subscriber of it.
    void InitializeValue(int amount);
    // The same with the starting amount.
    void InitializeValue() { InitializeValue(_startingAmount); }

    engine::Event<int>& AmountChanged() { return _amountChanged; }

    // For kinds set up in code (tests, tools); content sets these through the registry.
    void SetId(std::string id) { _id = std::move(id); }
    void SetDisplayName(std::string name) { _displayName = std::move(name); }
    void SetStartingAmount(int amount) { _startingAmount = amount; }

private:
    friend struct ResourceFields;

    std::string _icon;
    std::string _backgroundIcon;
    std::string _id;
    std::string _displayName;
    int _startingAmount = 0;
    int _amount = 0;
    float _meshHeight = 0.0f;
    engine::TemplateRef _prefab;
    std::string _dropPlayableId;
    std::string _collectPlayableId;
    engine::Event<int> _amountChanged;
    // Run time: the once-per-run logs of Add.
    bool _reportedFull = false;
    bool _reportedShort = false;
};

}  // namespace barkeep
