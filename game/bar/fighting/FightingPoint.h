#pragma once
// The spot where fights at a table (or toilets complex) take place. The fight itself, its timer
// and effect arrive with the fights; the bar reads whether a fight is on.

#include "engine/core/Component.h"

namespace barkeep {

class FightingPoint : public engine::Component {
public:
    bool InFighting = false;
};

}  // namespace barkeep
