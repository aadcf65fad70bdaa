#pragma once
// A trigger zone's contract: enter and exit events carrying what came in or went out (the game
// uses scene objects). Subscribe and unsubscribe through the events themselves, by token or by
// (object, member function).

#include "engine/core/Event.h"

namespace barkeep {

template <class T>
class ITrigger {
public:
    virtual ~ITrigger() = default;
    virtual engine::Event<T>& EnterEvent() = 0;
    virtual engine::Event<T>& ExitEvent() = 0;
};

}  // namespace barkeep
