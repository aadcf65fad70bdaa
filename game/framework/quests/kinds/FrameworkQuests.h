#pragma once
// The quest kinds that count framework events: wallet amounts, triggers, stacks and unlockables.
// Each subscribes its counter after the base activation and unsubscribes after the base
// completion (and when the quest system goes).

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/quests/SavedCounterQuestBase.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/triggers/ProgressTrigger.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

enum class ResourceQuestType : std::int32_t { Collect = 0, Consume = 1 };
enum class StackInteractionFlags : std::int32_t { Give = 1, Receive = 2, GiveOrReceive = 3 };

// Counts the amount gained (Collect) or spent (Consume) of a wallet kind; changes the other way
// count nothing.
class Quest_CollectOrConsumeResource : public SavedCounterQuestBase {
public:
    ~Quest_CollectOrConsumeResource() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;
    void Configure(barkeep::Resource* resource, ResourceQuestType type, int maxCount) {
        _resource = resource;
        _questType = type;
        _maxCount = maxCount;
    }

private:
    friend struct FrameworkQuestsFields;
    void OnAmountChanged(int amount);
    void Unsubscribe();
    engine::Handle<barkeep::Resource> _resource;
    ResourceQuestType _questType = ResourceQuestType::Collect;
    int _oldResourceValue = 0;
    engine::EventToken _token;
};

// +1 per completed progress of a progress trigger.
class Quest_ProgressTrigger : public SavedCounterQuestBase {
public:
    ~Quest_ProgressTrigger() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;

private:
    friend struct FrameworkQuestsFields;
    void Unsubscribe();
    engine::Handle<ProgressTrigger> _progressTrigger;
    engine::EventToken _token;
};

// +1 per object entering a simple trigger.
class Quest_SimpleTrigger : public SavedCounterQuestBase {
public:
    ~Quest_SimpleTrigger() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;
    void Configure(SimpleTrigger* trigger, int maxCount) {
        _simpleTrigger = trigger;
        _maxCount = maxCount;
    }

private:
    friend struct FrameworkQuestsFields;
    void Unsubscribe();
    engine::Handle<SimpleTrigger> _simpleTrigger;
    engine::EventToken _token;
};

// +1 per resource object a stack gives and/or receives. `_stack` is any component that is a
// source and/or receiver of resource objects.
class Quest_PutResourceOnStack : public SavedCounterQuestBase {
public:
    ~Quest_PutResourceOnStack() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;
    void Configure(engine::Component* stack, StackInteractionFlags interaction, int maxCount) {
        _stack = stack;
        _interaction = interaction;
        _maxCount = maxCount;
    }

protected:
    virtual bool CheckObject(const ResourceObject* /*object*/) const { return true; }

private:
    friend struct FrameworkQuestsFields;
    void OnObject(ResourceObject* object);
    void Unsubscribe();
    engine::Handle<engine::Component> _stack;
    StackInteractionFlags _interaction = StackInteractionFlags::Receive;
    engine::Handle<engine::Component> _subscribedStack;
    engine::EventToken _giveToken;
    engine::EventToken _receiveToken;
};

// Completes when its unlockable opens; an unlockable already open makes it claimable at once.
class Quest_UnlockObject : public QuestBase {
public:
    ~Quest_UnlockObject() override { Unsubscribe(); }
    bool IsCompleted() const override;
    std::string GetProgressString() const override;
    float GetProgress() const override { return IsCompleted() ? 1.0f : 0.0f; }
    void Activate() override;
    void Complete() override;
    const std::string& UnlockableId() const { return _unlockableId; }
    void SetUnlockableId(std::string id) { _unlockableId = std::move(id); }

private:
    friend struct FrameworkQuestsFields;
    void OnUnlocked();
    void Unsubscribe();
    std::string _unlockableId;
    std::string _progressStringBuilt = "1/1";
    std::string _progressStringNotBuilt = "0/1";
    engine::EventToken _token;
    bool _completed = false;
};

}  // namespace barkeep
