#pragma once
// Stops and resumes game time (time scale 0 / 1), and un-pauses before every scene load so a new
// scene never starts paused.

#include "engine/core/Event.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class GamePauser : public Singleton<GamePauser> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    void SetPause(bool pause);

private:
    engine::EventToken _beforeLoadToken;
};

}  // namespace barkeep
