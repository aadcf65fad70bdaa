#pragma once
// The process-wide switch of the debug tools. Off in a shipped run, where the debug objects are
// hidden at scene creation; on with the --debug flag or once the debug tap gesture was made, and
// then the debug objects show. Main thread only.

#include "engine/core/Event.h"

namespace barkeep::DebugTools {

bool Enabled();
// Raises Changed when the value changes.
void SetEnabled(bool enabled);
// Raised with the new value.
engine::Event<bool>& Changed();

}  // namespace barkeep::DebugTools
