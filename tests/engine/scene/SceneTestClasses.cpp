/*
 * Records what scene components see during a load in one journal shared by the whole test process.
 * Each ScenePeer writes its create, start and destroy calls there, and on creation also samples
 * the world and competes for a single static slot. The journal and both static handles outlive a
 * test, so the fixture has to reset them.
 */
#include <algorithm>

#include "SceneTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"

namespace scenetest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

bool JournalHas(const std::string& entry) { return JournalIndex(entry) >= 0; }

int JournalIndex(const std::string& entry) {
    const auto& j = Journal();
    auto it = std::find(j.begin(), j.end(), entry);
    // With repeated entries this gives the first one; -1 means none, which JournalHas relies on.
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

engine::Handle<ScenePeer>& ScenePeer::Instance() {
    static engine::Handle<ScenePeer> instance;
    return instance;
}

engine::Handle<engine::SceneObject>& ScenePeer::Watched() {
    static engine::Handle<engine::SceneObject> watched;
    return watched;
}

// The samples are taken before the singleton check, so a duplicate that returns early has them
// too.
void ScenePeer::OnCreate() {
    Journal().push_back("create " + _label);
    watchedAliveAtCreate = Watched().Get() != nullptr;
    timeSinceLoadAtCreate = engine::Time::TimeSinceSceneLoad();
    activeSlotAtCreate = GetWorld().ActiveSceneSlot();
    // The slot is not cleared in OnDestroy. A destroyed holder reads as null through the handle,
    // so the next peer can take the slot.
    if (Instance().Get() && Instance().Get() != this) {
        Journal().push_back("duplicate " + _label);
        GetWorld().Destroy(GetObject());
        return;
    }
    Instance() = this;
}

void ScenePeer::OnStart() { Journal().push_back("start " + _label); }

void ScenePeer::OnDestroy() { Journal().push_back("destroy " + _label); }

// Registering _label by name lets scene files set it, which gives each journal entry its suffix.
BARKEEP_REGISTER_CLASS(ScenePeer, engine::Component) { c.Field("_label", &ScenePeer::_label); }

}  // namespace scenetest
