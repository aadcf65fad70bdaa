#pragma once
// A trash bin: a receiver of used glasses that pays nothing. Registered with the bar manager while
// enabled; its lid is TrashBinOpenClose.

#include "game/bar/cleanup/ResourceReceiverDestroyer.h"

namespace barkeep {

class TrashBin : public ResourceReceiverDestroyer {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace barkeep
