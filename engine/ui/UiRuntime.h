#pragma once
// The UI's part of the frame: in the input phase it applies the queued input (Input::BeginFrame)
// and lets the world's event system dispatch it. Installed once per world; an EventSystem
// installs it when enabled, and code that reads Input without an event system installs it itself.

namespace engine {
class World;
}

namespace engine::ui::UiRuntime {
// Adds the runtime to the world unless it is there already. A world's first install clears the
// process-wide input state, so a new world starts with no touches or keys held.
void Install(World& world);
bool IsInstalled(World& world);
}  // namespace engine::ui::UiRuntime
