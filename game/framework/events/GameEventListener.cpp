/*
 * Ties a subscription to the enabled period and passes each raise straight on to Response.
 * Assigning another Event while enabled has no effect until the next enable, and an unset one is
 * skipped.
 */
#include "game/framework/events/GameEventListener.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void GameEventListener::OnEnable() {
    _subscribed = Event;
    if (GameEvent* e = _subscribed.Get()) e->Raised.Subscribe(this, &GameEventListener::Event_Raised);
}

void GameEventListener::OnDisable() {
    if (GameEvent* e = _subscribed.Get()) e->Raised.Unsubscribe(this, &GameEventListener::Event_Raised);
    _subscribed.Reset();
}

void GameEventListener::Event_Raised() { Response.Invoke(); }

BARKEEP_REGISTER_CLASS(GameEventListener, engine::Component) {
    c.Field("Event", &GameEventListener::Event);
    c.Field("Response", &GameEventListener::Response);
}

}  // namespace barkeep
