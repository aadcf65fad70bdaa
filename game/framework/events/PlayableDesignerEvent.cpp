/*
 * Invokes the designer event directly or through InvokeDelayed with this component as the owner.
 * The delayed lambda captures only this, so it runs Event as it stands when the delay ends.
 */
#include "game/framework/events/PlayableDesignerEvent.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/delayed/InvokeDelayed.h"

namespace barkeep {

void PlayableDesignerEvent::Play() { Event.Invoke(); }

void PlayableDesignerEvent::PlayDelayed(float delay) {
    InvokeDelayed(*this, [this] { Play(); }, delay);
}

BARKEEP_REGISTER_CLASS(PlayableDesignerEvent, engine::Component) {
    c.Field("Event", &PlayableDesignerEvent::Event);
    c.Method("Play", &PlayableDesignerEvent::Play);
    c.Method("PlayDelayed", &PlayableDesignerEvent::PlayDelayed);
}

}  // namespace barkeep
