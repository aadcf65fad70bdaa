#pragma once
// Named execution-order numbers of the start-up ladder (lowest runs first):
//   -1000 service registrator; -285 scene subsystem loader, unlockable manager; -265 scene objects
//   loader; -220 save handler; -210 save manager, object pools, playable manager; -200 other
//   singletons; -190 global subsystem loader, tile database; -185 experience manager; -100 main
//   camera; -20 on-screen joystick (engine); -10 joystick input binder; -1 publisher SDK
//   initializer; 0 everything else.
// The numbers without a name here are kept next to their classes.

namespace barkeep {

struct ExecutionOrder {
    static constexpr int ServiceRegistrator = -1000;
    static constexpr int DatabaseInit = -300;
    static constexpr int AfterDatabaseInit = -290;
    static constexpr int UnlockableDatabase = -285;
    static constexpr int SceneDatabaseSubsystemsLoader = -285;
    static constexpr int SceneObjectsLoader = -265;
    static constexpr int Singleton = -200;
    static constexpr int SceneInit = -100;
    static constexpr int JoystickInput = -10;
};

}  // namespace barkeep
