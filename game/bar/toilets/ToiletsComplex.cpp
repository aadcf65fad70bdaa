#include "game/bar/toilets/ToiletsComplex.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"

namespace barkeep {

void ToiletsComplex::OnEnable() {
    if (BarManager* manager = BarManager::Instance()) manager->Register(this);
}

void ToiletsComplex::OnDisable() {
    if (BarManager* manager = BarManager::Instance()) manager->Unregister(this);
}

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<ToiletsComplex, engine::Component>("ToiletsComplex"), true);
}  // namespace

}  // namespace barkeep
