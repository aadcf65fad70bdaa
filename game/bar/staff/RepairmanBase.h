#pragma once
// A character that repairs broken tables (and cleans toilets) by standing in their zone. While
// a table is being repaired it is told to broom every frame: the brooming layer (2) comes up,
// "Brooming" is set and the broom shows; cancelling does the reverse. RepairmanPlayer is the
// player's.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace barkeep {

class CharAnimatorManager;

class RepairmanBase : public engine::Component {
public:
    static constexpr int BROOMING_LAYER = 2;

    void OnStart() override;

    // Higher works first when several repairmen stand in one zone.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    bool IsBrooming() const { return _isBrooming; }

    // Called every frame by a table being repaired; repeated calls while brooming do nothing.
    virtual void StartBrooming();
    // Nothing when not brooming.
    virtual void CancelBrooming();

    void SetBroomObject(engine::SceneObject* broom) { _broomObject = broom; }

protected:
    friend struct RepairmanBaseFields;
    engine::Handle<CharAnimatorManager> _charAnimatorManager;
    int _priority = 0;
    engine::Handle<engine::SceneObject> _broomObject;
    bool _isBrooming = false;
};

class RepairmanPlayer : public RepairmanBase {};

}  // namespace barkeep
