#pragma once
// Sounds by identifier, as gameplay code plays them. The audio manager installs itself as the
// player; until one is installed a request is written to the game log, so nothing is lost
// silently and tests can see what would have played.

#include <string_view>

namespace engine {
class Object;
}

namespace barkeep {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void PlaySound(std::string_view soundId, const engine::Object* context) = 0;
};

class GameSounds {
public:
    // The installed player, or nullptr. Pass nullptr to uninstall. The player must outlive its
    // installation (the audio manager uninstalls itself when it goes).
    static void Install(ISoundPlayer* player);
    static ISoundPlayer* Installed();
    // Plays through the installed player, or logs "sound <id>" with the context. An empty
    // identifier plays nothing.
    static void Play(std::string_view soundId, const engine::Object* context = nullptr);
};

}  // namespace barkeep
