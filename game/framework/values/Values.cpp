// Registration of the value assets, references, holders and default-value setters.
#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/values/DefaultValuesSetters.h"
#include "game/framework/values/ReferenceHolders.h"
#include "game/framework/values/ValueAssets.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

// ValueAsset befriends this template, which is what lets it take a pointer to the protected
// _value. A is the concrete asset class and T its value type. _valueChanged is not described, so
// subscribers are not among the registered fields.
template <class A>
struct ValueAssetFields {
    template <class T>
    static void Describe(engine::ClassBuilder<A>& c) {
        c.Field("_value", &ValueAsset<T>::_value);
    }
};

// Gets its access through the friend declaration in ValueReference. R is the named struct, while
// the members live in its ValueReference<T, TAsset> base, hence the Base alias.
template <class R>
struct ValueReferenceFields {
    template <class T, class TAsset>
    static void Describe(engine::ClassBuilder<R>& c) {
        using Base = ValueReference<T, TAsset>;
        // The third argument repeats the member's initializer in the class, true here and false
        // for _editAsset; change both together.
        c.Field("_useValue", &Base::_useValue, true);
        c.Field("_value", &Base::_value);
        c.Field("_assetReference", &Base::_assetReference);
        c.Field("_editAsset", &Base::_editAsset, false);
    }
};

// A friend of both holders, so it can name their private references; its functions are handed to
// Register by address.
struct ReferenceHolderFields {
    static void Float(engine::ClassBuilder<FloatReferenceHolder>& c) {
        c.Field("_floatReference", &FloatReferenceHolder::_floatReference);
    }
    static void Int(engine::ClassBuilder<IntReferenceHolder>& c) {
        c.Field("_intReference", &IntReferenceHolder::_intReference);
    }
};

// Describes the private lists of the two setter components; the element structs have registrations
// of their own in kRegistered below.
struct DefaultValuesSetterFields {
    static void Bool(engine::ClassBuilder<DefaultValuesSetterForBoolAssets>& c) {
        c.Field("_boolAssetDefaultValueSettersList", &DefaultValuesSetterForBoolAssets::_boolAssetDefaultValueSettersList);
    }
    static void Float(engine::ClassBuilder<DefaultValuesSetterForFloatAsset>& c) {
        c.Field("_floatAssetDefaultValueSettersList",
                &DefaultValuesSetterForFloatAsset::_floatAssetDefaultValueSettersList);
    }
};

void BoolAssetDefaultValueSetter::SetDefaultValue() const {
    if (BoolAsset* asset = BoolAssetObject.Get()) {
        // SetValue raises the change event just when the value differs: an asset holding true with
        // default false raises once, and a second identical entry raises nothing.
        asset->SetValue(DefaultValue);
    } else {
        engine::Log::Error("BoolAssetDefaultValueSetter: no bool asset is set");
    }
}

void FloatAssetDefaultValueSetter::SetDefaultValue() const {
    if (FloatAsset* asset = FloatAssetObject.Get()) {
        // The comparison inside SetValue is exact float equality, so even a tiny difference from
        // the default counts as a change.
        asset->SetValue(DefaultValue);
    } else {
        engine::Log::Error("FloatAssetDefaultValueSetter: no float asset is set");
    }
}

void DefaultValuesSetterForBoolAssets::OnCreate() {
    // When two entries name the same asset, the later one wins. Entries true then false on an
    // asset holding false leave it false but raise its event twice.
    for (const auto& setter : _boolAssetDefaultValueSettersList) setter.SetDefaultValue();
}

void DefaultValuesSetterForFloatAsset::OnCreate() {
    for (const auto& setter : _floatAssetDefaultValueSettersList) setter.SetDefaultValue();
}

namespace {

// The types travel as template arguments, so the lambda captures nothing. T must be the value type
// of A's ValueAsset base, because Describe takes the member pointer from ValueAsset<T>.
template <class A, class T>
void RegisterAsset(const char* name) {
    engine::Register<A, engine::Asset>(name, [](engine::ClassBuilder<A>& c) {
        ValueAssetFields<A>::template Describe<T>(c);
    });
}

// void is passed where assets name engine::Asset, since a reference is a plain struct with no
// engine base class.
template <class R, class T, class TAsset>
void RegisterReference(const char* name) {
    engine::Register<R, void>(name, [](engine::ClassBuilder<R>& c) {
        ValueReferenceFields<R>::template Describe<T, TAsset>(c);
    });
}

// Static initialization runs this lambda; the bool exists just to trigger the calls, so nothing
// has to read it.
[[maybe_unused]] const bool kRegistered = [] {
    RegisterAsset<BoolAsset, bool>("BoolAsset");
    RegisterAsset<IntAsset, int>("IntAsset");
    RegisterAsset<FloatAsset, float>("FloatAsset");
    RegisterAsset<StringAsset, std::string>("StringAsset");
    RegisterAsset<Vector2Asset, glm::vec2>("Vector2Asset");
    RegisterAsset<Vector3Asset, glm::vec3>("Vector3Asset");
    RegisterAsset<AnimationCurveAsset, engine::AnimationCurve>("AnimationCurveAsset");

    RegisterReference<BoolReference, bool, BoolAsset>("BoolReference");
    RegisterReference<IntReference, int, IntAsset>("IntReference");
    RegisterReference<FloatReference, float, FloatAsset>("FloatReference");
    RegisterReference<StringReference, std::string, StringAsset>("StringReference");
    RegisterReference<Vector2Reference, glm::vec2, Vector2Asset>("Vector2Reference");
    RegisterReference<Vector3Reference, glm::vec3, Vector3Asset>("Vector3Reference");
    RegisterReference<AnimationCurveReference, engine::AnimationCurve, AnimationCurveAsset>(
        "AnimationCurveReference");

    engine::Register<FloatReferenceHolder, engine::Component>("FloatReferenceHolder", &ReferenceHolderFields::Float);
    engine::Register<IntReferenceHolder, engine::Component>("IntReferenceHolder", &ReferenceHolderFields::Int);

    // The members of this struct are public, so a lambda can describe them without a friend
    // struct.
    engine::Register<BoolAssetDefaultValueSetter, void>("BoolAssetDefaultValueSetter",
                                                        [](engine::ClassBuilder<BoolAssetDefaultValueSetter>& c) {
                                                            c.Field("BoolAssetObject",
                                                                    &BoolAssetDefaultValueSetter::BoolAssetObject);
                                                            c.Field("DefaultValue",
                                                                    &BoolAssetDefaultValueSetter::DefaultValue, false);
                                                        });
    engine::Register<FloatAssetDefaultValueSetter, void>(
        "FloatAssetDefaultValueSetter", [](engine::ClassBuilder<FloatAssetDefaultValueSetter>& c) {
            c.Field("FloatAssetObject", &FloatAssetDefaultValueSetter::FloatAssetObject);
            c.Field("DefaultValue", &FloatAssetDefaultValueSetter::DefaultValue, 0.0f);
        });
    engine::Register<DefaultValuesSetterForBoolAssets, engine::Component>("DefaultValuesSetterForBoolAssets",
                                                                          &DefaultValuesSetterFields::Bool);
    engine::Register<DefaultValuesSetterForFloatAsset, engine::Component>("DefaultValuesSetterForFloatAsset",
                                                                          &DefaultValuesSetterFields::Float);
    return true;
}();

}  // namespace
}  // namespace barkeep
