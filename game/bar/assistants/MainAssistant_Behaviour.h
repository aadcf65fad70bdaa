#pragma once
// A hired assistant: walks with its destination controller, carries glasses on its assistant
// carrier and runs its state machine (designer data: a MainAssistant_StateMachine whose states
// start with MainAssistant_FindJobState). On its first frame it keeps its position as the
// waiting point, initialises the machine and enters it; every frame it updates the machine.
//
// Its navigation agent may be switched off in content (the level's navigation is built on the
// first frame); the behaviour switches it on at its start.
//
// A deactivated assistant stops where it is, its machine untouched; reactivated, it goes on
// from there: a walk that was under way is sent again (the navigation agent forgets its path
// while off).

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/statemachines/AdvancedState.h"

namespace barkeep {

class CharacterControllerDestinationBase;
class ResourceCarrierAssistant;

class MainAssistant_Behaviour : public engine::Component {
public:
    // After the level's navigation mesh is built on its first frame (order 0).
    static constexpr int kExecutionOrder = 10;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    // Interaction off; walk to the waiting point; nothing happens on arrival.
    void ReturnToWaitingPoint();
    // Interaction off; walk to `position`; interaction on at arrival.
    void GoTo(const glm::vec3& position);

    glm::vec3 WaitingPoint{0.0f};
    CharacterControllerDestinationBase* Controller() const;
    ResourceCarrierAssistant* Carrier() const;
    IAdvancedStateMachine* StateMachine() const { return _stateMachine.get(); }
    // False when the designer data is unusable (logged at start); the assistant then stands still.
    bool IsWorking() const { return _working; }

    // Set-up from code (content sets the same fields).
    void Configure(CharacterControllerDestinationBase* controller, ResourceCarrierAssistant* carrier,
                   std::shared_ptr<IAdvancedStateMachine> stateMachine);

private:
    friend struct MainAssistantBehaviourFields;
    bool CheckSetUp();
    void Walk(const glm::vec3& position, bool interactOnArrival);

    engine::Handle<CharacterControllerDestinationBase> _controller;
    engine::Handle<ResourceCarrierAssistant> _carrier;
    std::shared_ptr<IAdvancedStateMachine> _stateMachine;
    bool _working = false;
    // The walk under way, sent again when the assistant is reactivated before arriving.
    glm::vec3 _walkTarget{0.0f};
    bool _walkInteractsOnArrival = false;
};

}  // namespace barkeep
