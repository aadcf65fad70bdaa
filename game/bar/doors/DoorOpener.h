#pragma once
// Marks a character that swings doors open when it walks through them (customers, the player).

#include "engine/core/Component.h"

namespace barkeep {

class DoorOpener : public engine::Component {};

}  // namespace barkeep
