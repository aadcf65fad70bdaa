/*
 * Turns a gameplay signal into the start of the waiting quest. Each starter holds a flag that says
 * whether the next signal counts; a signal that comes while it is false is ignored and not
 * remembered. One starter is called from outside, the other subscribes to a stack on creation and
 * drops out after its first success. Both end in BeginCurrent, which needs a quest system in the
 * scene.
 */
#include "game/framework/quests/QuestStarters.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/stacks/ObjectStackInterfaces.h"

namespace barkeep {

namespace {
void BeginCurrent() {
    if (QuestSystem* system = QuestSystem::Instance()) system->BeginCurrentQuest();
    else VaskelLogger::LogError("a quest starter fired but there is no quest system in the scene");
}
}  // namespace

void BeginCurrentQuestOnBuildingUnlock::OnBuildingUnlock() {
    if (!ShouldBeginCurrentQuest) return;
    // Cleared before the begin: starting a quest runs designer events, which may set the flag
    // again.
    ShouldBeginCurrentQuest = false;
    BeginCurrent();
}

void BeginCurrentQuestOnStackObjectReceiveComplete::OnCreate() {
    auto* receiver = dynamic_cast<IObjectReceiver<ResourceObject>*>(_resourceStack.Get());
    // Casting a null pointer yields null, so an unset stack and a component that does not receive
    // resource objects both end here.
    if (!receiver) {
        VaskelLogger::LogError("BeginCurrentQuestOnStackObjectReceiveComplete: no resource stack is set", this);
        return;
    }
    _token = receiver->ObjectReceived().Subscribe([this](ResourceObject*) {
        if (!ShouldBeginCurrentQuest) return;
        ShouldBeginCurrentQuest = false;
        // Nothing subscribes again before the next OnCreate, so setting the flag after this has no
        // effect.
        StopListening();
        BeginCurrent();
    });
}

void BeginCurrentQuestOnStackObjectReceiveComplete::OnDestroy() { StopListening(); }

// Runs from the callback and from OnDestroy; the emptied token makes a second call do nothing.
void BeginCurrentQuestOnStackObjectReceiveComplete::StopListening() {
    if (auto* receiver = dynamic_cast<IObjectReceiver<ResourceObject>*>(_resourceStack.Get()); receiver && _token)
        receiver->ObjectReceived().Unsubscribe(_token);
    _token = {};
}

// The subscription token is runtime state and is not registered.
struct QuestStartersFields {
    static void Unlock(engine::ClassBuilder<BeginCurrentQuestOnBuildingUnlock>& c) {
        c.Field("ShouldBeginCurrentQuest", &BeginCurrentQuestOnBuildingUnlock::ShouldBeginCurrentQuest, false);
        c.Method("OnBuildingUnlock", &BeginCurrentQuestOnBuildingUnlock::OnBuildingUnlock);
        c.Method("SetShouldBeginCurrentQuest", &BeginCurrentQuestOnBuildingUnlock::SetShouldBeginCurrentQuest);
    }
    static void Stack(engine::ClassBuilder<BeginCurrentQuestOnStackObjectReceiveComplete>& c) {
        c.Field("_resourceStack", &BeginCurrentQuestOnStackObjectReceiveComplete::_resourceStack);
        c.Field("ShouldBeginCurrentQuest", &BeginCurrentQuestOnStackObjectReceiveComplete::ShouldBeginCurrentQuest,
                false);
        c.Method("SetShouldBeginCurrentQuest", &BeginCurrentQuestOnStackObjectReceiveComplete::SetShouldBeginCurrentQuest);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BeginCurrentQuestOnBuildingUnlock, engine::Component>("BeginCurrentQuestOnBuildingUnlock",
                                                                            &QuestStartersFields::Unlock),
     engine::Register<BeginCurrentQuestOnStackObjectReceiveComplete, engine::Component>(
         "BeginCurrentQuestOnStackObjectReceiveComplete", &QuestStartersFields::Stack),
     true);
}  // namespace

}  // namespace barkeep
