#pragma once
// Unit stats computed from a base value reference and a list of modifiers:
//   value = (base + every additive modifier) * every multiplicative modifier
// The list is re-sorted by modifier type after each addition, so additive ones come first. The
// result is cached and recomputed when the base value changes or the list changes; each
// recomputation after set-up raises ValueChanged.

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/units/IUnitStat.h"
#include "game/framework/units/UnitStatModifier.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

template <class T, class TReference>
class ReferencedUnitStat : public UnitStat<T> {
public:
    using ModifierPtr = std::shared_ptr<UnitStatModifier<T>>;

    // Additive before multiplicative.
    static bool ModifierTypeComparison(const ModifierPtr& a, const ModifierPtr& b) {
        return static_cast<int>(a->Type()) < static_cast<int>(b->Type());
    }

    TReference BaseValue;

    ReferencedUnitStat() = default;
    // The base value: a constant, or the value asset to read through.
    explicit ReferencedUnitStat(T constant) : BaseValue(constant) {}
    template <class TAsset>
        requires std::is_constructible_v<TReference, TAsset*>
    explicit ReferencedUnitStat(TAsset* asset) : BaseValue(asset) {}
    ReferencedUnitStat(const ReferencedUnitStat&) = delete;
    ReferencedUnitStat& operator=(const ReferencedUnitStat&) = delete;
    ~ReferencedUnitStat() override { Dispose(); }

    T Value() const override {
        if (!_cachedValue) {
            VaskelLogger::LogError("You are trying to access value of uninitialized unit stat");
            return T{};
        }
        return *_cachedValue;
    }

    void Initialize() override {
        if (!_baseSubscribed) {
            _baseToken = BaseValue.SubscribeValueChanged([this](T) { CalculateValueAndCache(false); });
            _baseSubscribed = true;
        }
        CalculateValueAndCache(true);
    }

    void Dispose() override {
        if (!_baseSubscribed) return;
        if (_baseToken) BaseValue.UnsubscribeValueChanged(_baseToken);
        _baseToken = {};
        _baseSubscribed = false;
    }

    void AddModifier(ModifierPtr modifier) override {
        if (!modifier) return;
        _modifiers.push_back(std::move(modifier));
        std::sort(_modifiers.begin(), _modifiers.end(), &ModifierTypeComparison);
        CalculateValueAndCache(false);
    }

    void RemoveModifier(const ModifierPtr& modifier) override {
        auto it = std::find(_modifiers.begin(), _modifiers.end(), modifier);
        if (it != _modifiers.end()) _modifiers.erase(it);
        CalculateValueAndCache(false);
    }

    // Last to first over a snapshot, so a modifier may remove itself (or others) while it runs.
    void Update() override {
        if (_modifiers.empty()) return;
        const std::vector<ModifierPtr> snapshot = _modifiers;
        for (size_t i = snapshot.size(); i-- > 0;) snapshot[i]->Update();
    }

    const std::vector<ModifierPtr>& Modifiers() const { return _modifiers; }
    bool IsInitialized() const { return _cachedValue.has_value(); }

    void CalculateValueAndCache(bool silent) {
        T value = BaseValue.Value();
        for (const ModifierPtr& m : _modifiers) m->ModifyValue(value);
        _cachedValue = value;
        if (!silent) this->InvokeValueChanged(value);
    }

private:
    std::optional<T> _cachedValue;
    std::vector<ModifierPtr> _modifiers;
    engine::EventToken _baseToken;
    bool _baseSubscribed = false;
};

class UnitStatInt : public ReferencedUnitStat<int, IntReference> {
public:
    using ReferencedUnitStat::ReferencedUnitStat;
};
class UnitStatFloat : public ReferencedUnitStat<float, FloatReference> {
public:
    using ReferencedUnitStat::ReferencedUnitStat;
};

}  // namespace barkeep
