#pragma once
// The state interfaces shared by both state-machine kits: a state is entered, updated once a
// frame while it is the active one, and exited.

namespace barkeep {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
};

}  // namespace barkeep
