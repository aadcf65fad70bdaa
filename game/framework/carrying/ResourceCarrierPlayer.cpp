/*
 * Adds the player's feedback to the base carrier: sounds around the transfer of objects and a
 * pop-up for refused ones. The tray work stays in the base class, and the overrides here call it
 * first and play their sound afterwards. The full-tray and busy-hands reactions share one path
 * that differs only in the text.
 */
#include "game/framework/carrying/ResourceCarrierPlayer.h"

#include <utility>

#include "game/framework/audio/AudioManager.h"
#include "game/framework/carrying/ResourceCarrierWarning.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/units/Unit.h"

namespace barkeep {

void ResourceCarrierPlayer::OnStart() {
    // The base start finds the character animator; without this call the arms would not be raised
    // while carrying.
    ResourceCarrierBase::OnStart();
    // The base class starts with interaction off, so the player has to switch it on.
    SetCanInteract(true);
}

void ResourceCarrierPlayer::ReceiveResourceObject(ResourceObject* resourceObject) {
    ResourceCarrierBase::ReceiveResourceObject(resourceObject);
    AudioManager::Play(_audioOnReceive);
}

bool ResourceCarrierPlayer::TryGetResourceObject(const barkeep::Resource* resource, ResourceState state,
                                                 BarResourceObject*& resourceObject) {
    const bool given = ResourceCarrierBase::TryGetResourceObject(resource, state, resourceObject);
    // A request for something the tray does not hold stays silent; the sound marks a real
    // hand-over.
    if (given) AudioManager::Play(_audioOnGive);
    return given;
}

void ResourceCarrierPlayer::ActionOnMaxCapacity() { Warn(_maxStackText); }
void ResourceCarrierPlayer::ActionOnHandsNotFree() { Warn(_handsNotFreeText); }

// Sent on every exit, whether or not a warning was started; the pop-up ignores it when it has no
// active sequence.
void ResourceCarrierPlayer::ActionOnExitTrigger() {
    if (ResourceCarrierWarning* warning = _resourceCarrierWarning.Get()) warning->ResetPopUp();
}

void ResourceCarrierPlayer::Warn(const std::string& text) {
    if (ResourceCarrierWarning* warning = _resourceCarrierWarning.Get()) warning->StartWarning(text);
    else
        VaskelLogger::LogDebug("carrier warning: " + text, this);  // no pop-up to show it: a trace
}

void ResourceCarrierPlayer::SetTexts(std::string maxStackText, std::string handsNotFreeText) {
    _maxStackText = std::move(maxStackText);
    _handsNotFreeText = std::move(handsNotFreeText);
}

void ResourceCarrierPlayer::SetSounds(std::string onReceive, std::string onGive) {
    _audioOnReceive = std::move(onReceive);
    _audioOnGive = std::move(onGive);
}

void ResourceCarrierPlayer::SetWarning(ResourceCarrierWarning* warning) { _resourceCarrierWarning = warning; }

}  // namespace barkeep
