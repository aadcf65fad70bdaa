#include <string>

#include "game/framework/carrying/ISoundPlayer.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

namespace {
ISoundPlayer* gPlayer = nullptr;
}

void GameSounds::Install(ISoundPlayer* player) { gPlayer = player; }
ISoundPlayer* GameSounds::Installed() { return gPlayer; }

void GameSounds::Play(std::string_view soundId, const engine::Object* context) {
    if (soundId.empty()) return;
    if (gPlayer) {
        gPlayer->PlaySound(soundId, context);
        return;
    }
    // Until real audio plays them, sounds are a debug trace: one line per sound is chatter.
    VaskelLogger::LogDebug("sound " + std::string(soundId), context);
}

}  // namespace barkeep
