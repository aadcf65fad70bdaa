/*
 * Copies the configuration asset to and from a plain record and registers its fields with the
 * engine, each time by expanding TARVO_CONFIG_FIELDS, so a field added to that list reaches all
 * three.
 */
#include "sdk/tarvo/TarvoConfigObject.h"

#include "engine/serialize/ClassRegistry.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

TarvoConfig TarvoConfigObject::ToTarvoConfig() const {
    TarvoConfig c;
#define TARVO_F(n) c.n = _##n;
    TARVO_CONFIG_FIELDS(TARVO_F, TARVO_F)
#undef TARVO_F
    return c;
}

void TarvoConfigObject::FromTarvoConfig(const TarvoConfig& c) {
#define TARVO_S(n) _##n = c.n;
#define TARVO_B(n) _##n = c.n.value_or(false);
    TARVO_CONFIG_FIELDS(TARVO_S, TARVO_B)
#undef TARVO_S
#undef TARVO_B
}

// A default record holds empty strings and absent booleans, so every string ends empty and every
// flag false.
void TarvoConfigObject::Clear() { FromTarvoConfig(TarvoConfig{}); }

struct TarvoConfigObjectFields {
    static void Fields(engine::ClassBuilder<TarvoConfigObject>& c) {
// The registered name keeps the underscore, as in "_adjust_appToken".
#define TARVO_F(n) c.Field("_" #n, &TarvoConfigObject::_##n);
        TARVO_CONFIG_FIELDS(TARVO_F, TARVO_F)
#undef TARVO_F
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<TarvoConfigObject, engine::Asset>("TarvoConfigObject", &TarvoConfigObjectFields::Fields), true);
}  // namespace

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
