#pragma once
// The player's kicker: standing in an angry customer's kick zone, the player slaps it. Each
// landed kick raises the slap layer and triggers "Slap"; after a short preparation the slap hits
// (sound, the customer's hit), then the next slap follows while the player is still the
// customer's kicker, until the count reaches the customer's limit; then, after a last pause, the
// calmed customer leaves. A slap on one fighter counts for its opponent too.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/bar/fighting/CustomerKickerBase.h"

namespace barkeep {

class CustomerSlapper : public CustomerKickerBase {
public:
    // Raised by every slapper when a slap lands on the customer whose zone it stands in.
    static engine::Event<CustomerSlapper*, CustomerBase*>& SlapLanded();

    void OnStart() override;

    void Act() override;
    void ReceiveCustomer(CustomerBase* customer, bool isFirst) override;
    // Animation event at the end of the slap: the slap layer goes down.
    void OnSlapAnimationFinish();

    struct Setup {
        int slapAnimLayer = 2;
        std::string slapAudioClip;
        float prepareDelaySecondsAfterSlap = 0.15f;
        float delaySecondsAfterSlap = 0.35f;
        float delaySecondsAfterFinalSlap = 0.3f;
    };
    void Configure(const Setup& setup);

private:
    friend struct CustomerSlapperFields;
    engine::Routine SlapRoutine(engine::Handle<CustomerBase> customer, bool isFirst);

    int _slapAnimLayer = 2;
    std::string _slapAudioClip;
    float _prepareDelaySecondsAfterSlap = 0.15f;
    float _delaySecondsAfterSlap = 0.35f;
    float _delaySecondsAfterFinalSlap = 0.3f;
};

}  // namespace barkeep
