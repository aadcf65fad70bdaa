#include "game/bar/staff/Bodyguard.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"

namespace barkeep {

void Bodyguard::OnEnable() {
    if (BarManager* manager = BarManager::Instance()) manager->RegisterBodyguard(this);
}

void Bodyguard::OnDisable() {
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterBodyguard(this);
}

CustomerBase* Bodyguard::TargetCustomer() const { return _targetCustomer.Get(); }

bool Bodyguard::InWorking() const { return _targetCustomer.IsAlive(); }

void Bodyguard::ReceiveTask(CustomerBase* customer) { _targetCustomer = customer; }

void Bodyguard::CancelTask() { _targetCustomer.Reset(); }

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<Bodyguard, engine::Component>("Bodyguard"), true);
}  // namespace

}  // namespace barkeep
