// Content names of the assistants: the behaviour, its machine and states (polymorphic records
// of the machine's `_stateArray`), the workers' spawner and the hiring counter.

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/assistants/HiredWorkersCounter.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/assistants/MainAssistant_Behaviour.h"
#include "game/bar/assistants/WorkersSpawner.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/values/ValueAssets.h"

namespace barkeep {

// Kept outside the unnamed namespace below, like the other field structs here: HiredWorkersCounter
// names its struct as a friend in barkeep, and a struct of the same name in an unnamed namespace
// would be another type without access to the private fields.
struct MainAssistantBehaviourFields {
    static void Describe(engine::ClassBuilder<MainAssistant_Behaviour>& c) {
        // A value read from content lasts only until OnStart, which overwrites it with the
        // position the assistant stands at.
        c.Field("WaitingPoint", &MainAssistant_Behaviour::WaitingPoint, glm::vec3(0.0f));
        c.Field("Controller", &MainAssistant_Behaviour::_controller);
        c.Field("Carrier", &MainAssistant_Behaviour::_carrier);
        // Must hold a MainAssistant_StateMachine: CheckSetUp tests the actual type and leaves the
        // assistant standing still for any other machine.
        c.Field("_stateMachine", &MainAssistant_Behaviour::_stateMachine);
    }
};

// Described on the base class because each concrete state is registered below with that base and
// no fields of its own.
struct MainAssistantStateFields {
    static void Describe(engine::ClassBuilder<BaseMainAssistantState>& c) {
        // May be left empty in content, since CheckSetUp then fills in the behaviour that owns the
        // machine. A state that names a different behaviour stops the assistant from working.
        c.Field("_mainBehaviour", &BaseMainAssistantState::_mainBehaviour);
    }
};

struct WorkersSpawnerFields {
    static void Describe(engine::ClassBuilder<WorkersSpawner>& c) {
        c.Field("_workersParent", &WorkersSpawner::_workersParent);
        // Has to be the same asset that a HiredWorkersCounter writes, or the spawner does not see
        // the hires.
        c.Field("_hiredWorkersCount", &WorkersSpawner::_hiredWorkersCount);
    }
};

struct HiredWorkersCounterFields {
    static void Describe(engine::ClassBuilder<HiredWorkersCounter>& c) {
        // OnEnable keeps only the first 64 of these (kMaxIds), so the order matters in a longer
        // list.
        c.Field("_hiringUnlockableIds", &HiredWorkersCounter::_hiringUnlockableIds);
        c.Field("_hiredWorkersCount", &HiredWorkersCounter::_hiredWorkersCount);
    }
};

namespace {
// Passes no field description, so members such as Timer, Action or Converter are not exposed here;
// the code that enters a state sets them. A state that needs a value from content must be
// registered with a Describe function instead, as the base state is.
template <class T>
void RegisterState(const char* name) {
    engine::Register<T, BaseMainAssistantState>(name);
}

// The constant exists only so that the lambda runs during static initialisation; nothing reads its
// value. C++ fixes no order between the statics of different source files, so this code must not
// count on another file's statics being ready.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<MainAssistant_Behaviour, engine::Component>("MainAssistant_Behaviour",
                                                                 &MainAssistantBehaviourFields::Describe);
    engine::Register<MainAssistant_StateMachine, AdvancedStateMachineCore>("MainAssistant_StateMachine");
    engine::Register<BaseMainAssistantState, AdvancedStateBase>("BaseMainAssistantState",
                                                                &MainAssistantStateFields::Describe);
    // The string is the name content uses and is separate from the C++ name: renaming the class
    // can leave it alone, while changing the string cuts off content that still has the old one.
    RegisterState<MainAssistant_TransitionState>("MainAssistant_TransitionState");
    RegisterState<MainAssistant_FindJobState>("MainAssistant_FindJobState");
    RegisterState<MainAssistant_FillResourceConverter>("MainAssistant_FillResourceConverter");
    RegisterState<MainAssistant_PickEmptyResourcesFor_FillResourceConverter>(
        "MainAssistant_PickEmptyResourcesFor_FillResourceConverter");
    RegisterState<MainAssistant_BringEmptyResourcesFor_FillResourceConverter>(
        "MainAssistant_BringEmptyResourcesFor_FillResourceConverter");
    RegisterState<MainAssistant_BringResourceToTable>("MainAssistant_BringResourceToTable");
    RegisterState<MainAssistant_PickFilledResourcesFor_BringResourceToTable>(
        "MainAssistant_PickFilledResourcesFor_BringResourceToTable");
    RegisterState<MainAssistant_BringResourceToTableFor_BringResourceToTable>(
        "MainAssistant_BringResourceToTableFor_BringResourceToTable");
    RegisterState<MainAssistant_CleanTable>("MainAssistant_CleanTable");
    RegisterState<MainAssistant_PickDirtyResourcesFor_CleanTable>("MainAssistant_PickDirtyResourcesFor_CleanTable");
    RegisterState<MainAssistant_GoToDishwasher>("MainAssistant_GoToDishwasher");
    RegisterState<MainAssistant_GoToTrashBin>("MainAssistant_GoToTrashBin");
    engine::Register<WorkersSpawner, engine::Component>("WorkersSpawner", &WorkersSpawnerFields::Describe);
    engine::Register<HiredWorkersCounter, engine::Component>("HiredWorkersCounter",
                                                             &HiredWorkersCounterFields::Describe);
    return true;
}();
}  // namespace

}  // namespace barkeep
