#pragma once
// The player's carrier: interacts from its start, plays a sound on receiving and on giving a
// glass, and shows its warning pop-up when the tray is full or the hands are busy (hidden again
// when the player leaves a zone). Without a pop-up the warning text is written to the log.

#include <string>

#include "engine/core/Handle.h"
#include "game/framework/carrying/ResourceCarrierBase.h"

namespace barkeep {

class ResourceCarrierWarning;

class ResourceCarrierPlayer : public ResourceCarrierBase {
public:
    void OnStart() override;
    void ReceiveResourceObject(ResourceObject* resourceObject) override;
    bool TryGetResourceObject(const barkeep::Resource* resource, ResourceState state,
                              BarResourceObject*& resourceObject) override;
    void ActionOnMaxCapacity() override;
    void ActionOnHandsNotFree() override;
    void ActionOnExitTrigger() override;

    void SetTexts(std::string maxStackText, std::string handsNotFreeText);
    void SetSounds(std::string onReceive, std::string onGive);
    void SetWarning(ResourceCarrierWarning* warning);

private:
    friend struct CarrierFields;
    void Warn(const std::string& text);

    std::string _maxStackText;
    std::string _handsNotFreeText;
    engine::Handle<ResourceCarrierWarning> _resourceCarrierWarning;
    std::string _audioOnReceive;
    std::string _audioOnGive;
};

// An assistant's carrier: the full, busy-hands and leave reactions do nothing; the assistant's
// behaviour switches CanInteract while it walks.
class ResourceCarrierAssistant : public ResourceCarrierBase {
public:
    void ActionOnMaxCapacity() override {}
    void ActionOnHandsNotFree() override {}
    void ActionOnExitTrigger() override {}
};

}  // namespace barkeep
