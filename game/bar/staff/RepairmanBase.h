#pragma once
// A character that repairs broken tables by standing in their zone. The player's repairman
// and its brooming look arrive with the fights; tables need only these members.

#include "engine/core/Component.h"

namespace barkeep {

class RepairmanBase : public engine::Component {
public:
    // Higher works first when several repairmen stand in one zone.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // Called every frame by a table being repaired; repeated calls while brooming do nothing.
    virtual void StartBrooming() = 0;
    virtual void CancelBrooming() = 0;

protected:
    friend struct RepairmanBaseFields;
    int _priority = 0;
};

}  // namespace barkeep
