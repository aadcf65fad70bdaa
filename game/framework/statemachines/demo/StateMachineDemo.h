#pragma once
// The demonstration of the advanced state-machine kit, for the test scene
// content/test/StateMachines.scene.json (not part of the game). Three machines nested three
// deep: the root holds states Q, W, E, R, T and the machine Y; Y holds A, S, D and the machine
// F; F holds G and H. Each key enters its state, entering the machines on the way; each enter
// and exit is logged, and `_pathText` shows the active path ("Y > F > G").

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/statemachines/AdvancedState.h"

namespace engine::ui {
class Text;
}

namespace barkeep {

class StateMachineDemo : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    // Enters the state of that key ('Q' ... 'H'), entering the machines above it first.
    void Press(char key);
    // The active states from the root down, e.g. "Y > F > G"; "-" before the demo starts.
    std::string ActivePath() const;
    IAdvancedStateMachine* Root() const { return _stateMachine.get(); }

private:
    friend struct StateMachineDemoFields;
    void ShowPath();

    std::shared_ptr<IAdvancedStateMachine> _stateMachine;  // a DemoRoot_StateMachine
    engine::Handle<engine::ui::Text> _pathText;
    bool _started = false;
};

}  // namespace barkeep
