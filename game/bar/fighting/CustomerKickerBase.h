#pragma once
// Something that calms angry customers by kicking them: the player's slapper or the bodyguard.
// A kicker that walks into an angry customer's kick zone becomes that customer's kicker (the
// player's at any time, a bodyguard only for its own target); the customer then counts the kick
// (and its fight opponent with it) and hands itself back through ReceiveCustomer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace barkeep {

class CharAnimatorManager;
class CustomerBase;

class CustomerKickerBase : public engine::Component {
public:
    void OnStart() override;

    bool IsPlayer() const { return _isPlayer; }
    void SetIsPlayer(bool isPlayer) { _isPlayer = isPlayer; }

    // Whether this kicker was sent for `customer` (a bodyguard's target).
    virtual bool IsTargeting(const CustomerBase* /*customer*/) const { return false; }
    // A bodyguard's kick ends the anger at once; the others count one kick each.
    virtual bool EndsAngerAtOnce() const { return false; }
    // The kicker's own animation when a kick lands.
    virtual void Act() = 0;
    // What the kicker does with a kicked customer; `isFirst` is false for the fight opponent of
    // the customer whose zone was entered.
    virtual void ReceiveCustomer(CustomerBase* customer, bool isFirst) = 0;

protected:
    friend struct CustomerKickerBaseFields;
    CharAnimatorManager* Animator() const;

    engine::Handle<CharAnimatorManager> _charAnimatorManager;
    bool _isPlayer = false;
};

}  // namespace barkeep
