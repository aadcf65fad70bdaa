/*
 * Keeps the flag and its event in one function-local static, created on first use.
 */
#include "game/framework/debug/DebugTools.h"

namespace barkeep::DebugTools {
namespace {

struct State {
    bool enabled = false;
    engine::Event<bool> changed;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool Enabled() { return S().enabled; }

void SetEnabled(bool enabled) {
    if (S().enabled == enabled) return;
    // Stored before the event is raised, so listeners calling Enabled read the new value.
    S().enabled = enabled;
    S().changed.Raise(enabled);
}

engine::Event<bool>& Changed() { return S().changed; }

}  // namespace barkeep::DebugTools
