#pragma once
// A designer event run on request, at once or after some game seconds. A delayed play is lost
// when this component's object is deactivated or destroyed first.

#include "engine/core/Component.h"
#include "engine/serialize/DesignerEvent.h"

namespace barkeep {

class PlayableDesignerEvent : public engine::Component {
public:
    engine::DesignerEvent<> Event;

    void Play();
    void PlayDelayed(float delay);
};

}  // namespace barkeep
