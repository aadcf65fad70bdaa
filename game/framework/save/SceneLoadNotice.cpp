/*
 * Holds one process-wide event, created on the first call and shared by raiser and listeners.
 */
#include "game/framework/save/SceneLoadNotice.h"

namespace barkeep {

engine::Event<>& BeforeSceneLoad() {
    static engine::Event<> notice;
    return notice;
}

}  // namespace barkeep
