// Content names of the advanced state-machine kit: state records and machines are polymorphic
// records, so a machine's `_stateArray` and a behaviour's machine can be designer data.

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/statemachines/AdvancedStateMachineBase.h"

namespace barkeep {

struct AdvancedStateMachineFields {
    static void Describe(engine::ClassBuilder<AdvancedStateMachineCore>& c) {
        c.Field("_stateArray", &AdvancedStateMachineCore::_stateArray);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<IAdvancedStateMachine, IAdvancedState>("IAdvancedStateMachine");
    engine::Register<AdvancedStateBase, IAdvancedState>("AdvancedStateBase");
    engine::Register<AdvancedStateMachineCore, IAdvancedStateMachine>("AdvancedStateMachineBase",
                                                                      &AdvancedStateMachineFields::Describe);
    return true;
}();
}  // namespace

}  // namespace barkeep
