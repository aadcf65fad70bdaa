#pragma once
// A data asset holding one shared designer value that announces its changes. Writing the value
// it already has (by T's own equality) changes nothing and raises nothing.

#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace barkeep {

template <class T>
class ValueAsset : public engine::Asset {
public:
    virtual const T& Value() const { return _value; }
    virtual void SetValue(const T& value) {
        if (_value == value) return;
        _value = value;
        _valueChanged.Raise(_value);
    }
    // Raises ValueChanged with the current value without changing it.
    void InvokeValueChangedEvent() { _valueChanged.Raise(_value); }
    engine::Event<T>& ValueChanged() { return _valueChanged; }

protected:
    ValueAsset() = default;

    template <class C>
    friend struct ValueAssetFields;
    T _value{};
    engine::Event<T> _valueChanged;
};

}  // namespace barkeep
