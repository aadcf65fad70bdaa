/*
 * Keeps a bin on the bar manager's list only while its receiving zone is up, registering after the
 * base is enabled and unregistering before it is disabled.
 */
#include "game/bar/cleanup/TrashBin.h"

#include "game/bar/manager/BarManager.h"

namespace barkeep {

void TrashBin::OnEnable() {
    ResourceReceiverDestroyer::OnEnable();
    if (BarManager* manager = BarManager::Instance()) manager->RegisterTrashbin(this);
}

void TrashBin::OnDisable() {
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterTrashbin(this);
    ResourceReceiverDestroyer::OnDisable();
}

}  // namespace barkeep
