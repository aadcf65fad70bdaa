#pragma once
// The two subsystem loaders differ only in when they run. The global one sits on a persistent
// object of the first game scene, after the singletons (-190); the scene one sits in a level
// scene and runs before everything else of that scene (-285), so it needs the save databases
// loaded by an earlier scene.

#include "game/framework/boot/BaseDatabaseSubsystemsLoader.h"
#include "game/framework/boot/ExecutionOrder.h"

namespace barkeep {

class GlobalDatabaseSubsystemsLoader : public BaseDatabaseSubsystemsLoader {
public:
    int ExecutionOrder() const override { return -190; }
};

class SceneDatabaseSubsystemsLoader : public BaseDatabaseSubsystemsLoader {
public:
    int ExecutionOrder() const override { return barkeep::ExecutionOrder::SceneDatabaseSubsystemsLoader; }
};

}  // namespace barkeep
