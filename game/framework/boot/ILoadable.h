#pragma once
// A component of a level scene that reads its saved state in a fixed relative order. The scene
// objects loader calls Load() once when the level scene is created, in ascending LoadOrder
// (ties in listing order), after the scene subsystem loader and the unlockable manager have read
// their state and before any component of order above -265 is created.

namespace barkeep {

class ILoadable {
public:
    static constexpr int UNLOCKBLE_OBJECT = 0;
    static constexpr int AFTER_UNLOCKABLE_OBJECT = 5;
    static constexpr int COLLECTOR_SAVE_HANDLER = 10;
    static constexpr int COLLECTOR_OBJECT_UNLOCKER = 20;
    static constexpr int UPGRADABLE_OBJECT = 20;

    virtual ~ILoadable() = default;

    virtual int LoadOrder() const = 0;
    virtual void Load() = 0;
};

}  // namespace barkeep
