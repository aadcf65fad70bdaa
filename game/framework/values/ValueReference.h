#pragma once
// A designer value that is either a local constant (_useValue) or read through a shared value
// asset. Writes go to the local value only: writing through a reference that reads an asset
// logs a warning and changes nothing. Subscriptions follow the current choice: the asset's
// ValueChanged when reading an asset, else the reference's own notification (raised on every
// local write, even of the same value).

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/values/ValueAssets.h"

namespace barkeep {

template <class T, class TAsset>
class ValueReference {
public:
    ValueReference() = default;
    explicit ValueReference(T value) : _value(std::move(value)) {}
    // Reads the asset.
    explicit ValueReference(TAsset* asset) : _useValue(false), _assetReference(asset) {}

    const T& Value() const {
        TAsset* asset = _assetReference.Get();
        return (_useValue || !asset) ? _value : asset->Value();
    }
    void SetValue(const T& value) {
        if (!_useValue) {
            VaskelLogger::LogWarning("You are trying to modify asset reference value!");
            return;
        }
        _value = value;
        _valueChanged.Raise(_value);
    }
    operator const T&() const { return Value(); }  // NOLINT: a reference stands for its value

    TAsset* AssetReference() const { return _assetReference.Get(); }
    bool UseValue() const { return _useValue; }

    // An empty token (with a logged error) when the reference reads an asset that is missing.
    engine::EventToken SubscribeValueChanged(std::function<void(T)> handler) {
        if (_useValue) return _valueChanged.Subscribe(std::move(handler));
        if (TAsset* asset = _assetReference.Get()) return asset->ValueChanged().Subscribe(std::move(handler));
        VaskelLogger::LogError("ValueReference: subscribed to a reference that reads no asset");
        return {};
    }
    bool UnsubscribeValueChanged(engine::EventToken token) {
        if (_useValue) return _valueChanged.Unsubscribe(token);
        if (TAsset* asset = _assetReference.Get()) return asset->ValueChanged().Unsubscribe(token);
        return false;
    }

private:
    template <class R>
    friend struct ValueReferenceFields;
    bool _useValue = true;
    T _value{};
    engine::Handle<TAsset> _assetReference;
    bool _editAsset = false;  // editor display only
    engine::Event<T> _valueChanged;
};

struct BoolReference : ValueReference<bool, BoolAsset> { using ValueReference::ValueReference; };
struct IntReference : ValueReference<int, IntAsset> { using ValueReference::ValueReference; };
struct FloatReference : ValueReference<float, FloatAsset> { using ValueReference::ValueReference; };
struct StringReference : ValueReference<std::string, StringAsset> { using ValueReference::ValueReference; };
struct Vector2Reference : ValueReference<glm::vec2, Vector2Asset> { using ValueReference::ValueReference; };
struct Vector3Reference : ValueReference<glm::vec3, Vector3Asset> { using ValueReference::ValueReference; };
struct AnimationCurveReference : ValueReference<engine::AnimationCurve, AnimationCurveAsset> {
    using ValueReference::ValueReference;
};

}  // namespace barkeep
