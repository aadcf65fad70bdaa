#pragma once
// Runs its designer event every time its game event is raised, while it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/events/GameEvent.h"

namespace barkeep {

class GameEventListener : public engine::Component {
public:
    engine::Handle<GameEvent> Event;
    engine::DesignerEvent<> Response;

    void OnEnable() override;
    void OnDisable() override;

    void Event_Raised();

private:
    // The event subscribed to at enable, so a later change of Event still unsubscribes cleanly.
    engine::Handle<GameEvent> _subscribed;
};

}  // namespace barkeep
