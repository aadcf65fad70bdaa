#pragma once
// Persisted state held by a data asset (the wallet, upgrade groups). A subsystem loader makes it
// read its state once per loader creation (Download) and write it before every save (Upload).
// Updated is raised whenever the persisted state changes; the loader turns it into a dirty save.

#include "engine/core/Event.h"

namespace barkeep {

class IDatabaseSubsystem {
public:
    virtual ~IDatabaseSubsystem() = default;

    virtual engine::Event<>& Updated() = 0;
    virtual void Download() = 0;
    virtual void Upload() = 0;
};

}  // namespace barkeep
