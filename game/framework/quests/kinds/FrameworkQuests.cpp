/*
 * Connects quests to the gameplay events they wait for: resource amounts, triggers, stacks and
 * unlocks. Activate runs the base activation and then replaces an earlier subscription; the
 * callback moves the quest towards Complete, which unsubscribes after the base has run. Counting
 * kinds go through SetCount of the saved counter, while the unlock kind asks UnlockableManager for
 * its state. Load has to come before Activate, as the counters go on from the loaded count.
 */
#include "game/framework/quests/kinds/FrameworkQuests.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/stacks/ObjectStackInterfaces.h"
#include "game/framework/unlockables/UnlockableManager.h"

namespace barkeep {

void Quest_CollectOrConsumeResource::Activate() {
    SavedCounterQuestBase::Activate();
    barkeep::Resource* resource = _resource.Get();
    if (!resource) {
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no resource; it cannot count");
        return;
    }
    // Activating twice would otherwise leave two subscriptions and handle a change twice.
    Unsubscribe();
    // The amount held now is the baseline, so what the player owned before does not count.
    _oldResourceValue = resource->Amount();
    _token = resource->AmountChanged().Subscribe(this, &Quest_CollectOrConsumeResource::OnAmountChanged);
}

// Works on the difference from the last amount seen. From 50 to 80 a Collect quest gains 30; from
// 80 to 60 it gains nothing, while the other type gains 20. The baseline moves in either case.
void Quest_CollectOrConsumeResource::OnAmountChanged(int amount) {
    // Widened because the difference of two ints can exceed an int, for example from -2000000000
    // to 2000000000.
    const long long change = static_cast<long long>(amount) - _oldResourceValue;
    _oldResourceValue = amount;
    const long long counted = _questType == ResourceQuestType::Collect ? change : -change;
    // The cap of 1 << 30 (1073741824) keeps the sum within an int.
    if (counted > 0) SetCount(static_cast<int>(std::min<long long>(Count() + counted, 1 << 30)));
}

void Quest_CollectOrConsumeResource::Complete() {
    // Auto-claim may run in here, and a reward in the same resource can reach OnAmountChanged
    // while still subscribed; the counter's latch keeps that from completing the quest again.
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_CollectOrConsumeResource::Unsubscribe() {
    if (barkeep::Resource* resource = _resource.Get(); resource && _token) resource->AmountChanged().Unsubscribe(_token);
    _token = {};
}

void Quest_ProgressTrigger::Activate() {
    SavedCounterQuestBase::Activate();
    Unsubscribe();
    // One completion of the trigger adds one to the count, so a maximum of 3 takes three of them.
    if (ProgressTrigger* trigger = _progressTrigger.Get())
        _token = trigger->ProgressCompleted().Subscribe([this] { IncrementCounter(); });
    else VaskelLogger::LogError("the quest \"" + QuestText + "\" names no progress trigger; it cannot count");
}

void Quest_ProgressTrigger::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_ProgressTrigger::Unsubscribe() {
    if (ProgressTrigger* trigger = _progressTrigger.Get(); trigger && _token) trigger->ProgressCompleted().Unsubscribe(_token);
    _token = {};
}

void Quest_SimpleTrigger::Activate() {
    SavedCounterQuestBase::Activate();
    Unsubscribe();
    // The entering object is not looked at, so the same object entering twice counts as two.
    if (SimpleTrigger* trigger = _simpleTrigger.Get())
        _token = trigger->OnEnter.Subscribe([this](engine::SceneObject*) { IncrementCounter(); });
    else VaskelLogger::LogError("the quest \"" + QuestText + "\" names no trigger; it cannot count");
}

void Quest_SimpleTrigger::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_SimpleTrigger::Unsubscribe() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get(); trigger && _token) trigger->OnEnter.Unsubscribe(_token);
    _token = {};
}

// Flag value 1 listens to objects given, 2 to objects received; 3 does both, so one object that
// comes and goes can count twice. One working subscription is enough: with 3 on a stack that can
// receive but not give, no error is logged.
void Quest_PutResourceOnStack::Activate() {
    SavedCounterQuestBase::Activate();
    Unsubscribe();
    engine::Component* stack = _stack.Get();
    auto* source = dynamic_cast<IObjectSource<ResourceObject>*>(stack);
    auto* receiver = dynamic_cast<IObjectReceiver<ResourceObject>*>(stack);
    const int flags = static_cast<int>(_interaction);
    if ((flags & 1) && source)
        _giveToken = source->OnGiveObject().Subscribe([this](ResourceObject* object) { OnObject(object); });
    if ((flags & 2) && receiver)
        _receiveToken = receiver->ObjectReceived().Subscribe([this](ResourceObject* object) { OnObject(object); });
    if (!_giveToken && !_receiveToken)
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no stack that gives or receives as asked");
    else _subscribedStack = _stack;
}

void Quest_PutResourceOnStack::OnObject(ResourceObject* object) {
    if (CheckObject(object)) IncrementCounter();
}

void Quest_PutResourceOnStack::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_PutResourceOnStack::Unsubscribe() {
    // Uses the stack the tokens came from, which stays right even if _stack has been set to
    // another since.
    engine::Component* stack = _subscribedStack.Get();
    if (auto* source = dynamic_cast<IObjectSource<ResourceObject>*>(stack); source && _giveToken)
        source->OnGiveObject().Unsubscribe(_giveToken);
    if (auto* receiver = dynamic_cast<IObjectReceiver<ResourceObject>*>(stack); receiver && _receiveToken)
        receiver->ObjectReceived().Unsubscribe(_receiveToken);
    _giveToken = {};
    _receiveToken = {};
    _subscribedStack = {};
}

// Asks the manager afresh on each call instead of reading _completed. An empty id or a missing
// manager means not completed.
bool Quest_UnlockObject::IsCompleted() const {
    return UnlockableManager::HasInstance() && !_unlockableId.empty() && UnlockableManager::IsObjectUnlocked(_unlockableId);
}

std::string Quest_UnlockObject::GetProgressString() const {
    return IsCompleted() ? _progressStringBuilt : _progressStringNotBuilt;
}

void Quest_UnlockObject::Activate() {
    QuestBase::Activate();
    Unsubscribe();
    // An object unlocked earlier needs no subscription, and Complete is not called for it here.
    _completed = IsCompleted();
    if (!_completed) _token = UnlockableManager::SubscribeToUnlockEvent(_unlockableId, [this] { OnUnlocked(); });
}

void Quest_UnlockObject::OnUnlocked() {
    if (_completed) return;
    // Set before Complete, so a second unlock signal during completion is ignored.
    _completed = true;
    Complete();
}

void Quest_UnlockObject::Complete() {
    QuestBase::Complete();
    Unsubscribe();
}

// _unlockableId has to stay the same while a token is held, because the subscription is removed
// under that id.
void Quest_UnlockObject::Unsubscribe() {
    if (_token) UnlockableManager::UnsubscribeToUnlockEvent(_unlockableId, _token);
    _token = {};
}

struct FrameworkQuestsFields {
    static void Collect(engine::ClassBuilder<Quest_CollectOrConsumeResource>& c) {
        c.Field("_resource", &Quest_CollectOrConsumeResource::_resource);
        c.Field("_questType", &Quest_CollectOrConsumeResource::_questType);
    }
    static void Progress(engine::ClassBuilder<Quest_ProgressTrigger>& c) {
        c.Field("_progressTrigger", &Quest_ProgressTrigger::_progressTrigger);
    }
    static void Simple(engine::ClassBuilder<Quest_SimpleTrigger>& c) {
        c.Field("_simpleTrigger", &Quest_SimpleTrigger::_simpleTrigger);
    }
    static void Stack(engine::ClassBuilder<Quest_PutResourceOnStack>& c) {
        c.Field("_stack", &Quest_PutResourceOnStack::_stack);
        c.Field("_interaction", &Quest_PutResourceOnStack::_interaction, StackInteractionFlags::Receive);
    }
    static void Unlock(engine::ClassBuilder<Quest_UnlockObject>& c) {
        c.Field("_unlockableId", &Quest_UnlockObject::_unlockableId);
        c.Field("_progressStringBuilt", &Quest_UnlockObject::_progressStringBuilt, std::string("1/1"));
        c.Field("_progressStringNotBuilt", &Quest_UnlockObject::_progressStringNotBuilt, std::string("0/1"));
    }
};

namespace {
// The unlock kind is registered under QuestBase, not the saved counter, because it keeps no count.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Quest_CollectOrConsumeResource, SavedCounterQuestBase>("Quest_CollectOrConsumeResource",
                                                                             &FrameworkQuestsFields::Collect),
     engine::Register<Quest_ProgressTrigger, SavedCounterQuestBase>("Quest_ProgressTrigger",
                                                                    &FrameworkQuestsFields::Progress),
     engine::Register<Quest_SimpleTrigger, SavedCounterQuestBase>("Quest_SimpleTrigger", &FrameworkQuestsFields::Simple),
     engine::Register<Quest_PutResourceOnStack, SavedCounterQuestBase>("Quest_PutResourceOnStack",
                                                                       &FrameworkQuestsFields::Stack),
     engine::Register<Quest_UnlockObject, QuestBase>("Quest_UnlockObject", &FrameworkQuestsFields::Unlock), true);
}  // namespace

}  // namespace barkeep
