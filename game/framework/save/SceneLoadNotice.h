#pragma once
// Raised by the scene loader just before it starts loading a scene. The save manager listens to
// it to save synchronously before every scene change.

#include "engine/core/Event.h"

namespace barkeep {

engine::Event<>& BeforeSceneLoad();

}  // namespace barkeep
