#pragma once
// A world with content rooted at the scene fixtures, a scene manager over their build list,
// and components that write what they see into a journal.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "support/TestWorld.h"

namespace scenetest {

std::vector<std::string>& Journal();
bool JournalHas(const std::string& entry);
// Index of the first entry, or -1.
int JournalIndex(const std::string& entry);

// A component placed in the fixture scenes. It acts like a level singleton: the first one
// alive takes the slot, a later one finding a live holder logs "duplicate <label>" and
// destroys its object.
class ScenePeer : public engine::Component {
public:
    std::string _label;

    static engine::Handle<ScenePeer>& Instance();
    // An object of an earlier scene the new scene's creation code looks up.
    static engine::Handle<engine::SceneObject>& Watched();

    bool watchedAliveAtCreate = false;
    double timeSinceLoadAtCreate = -1.0;
    int activeSlotAtCreate = -100;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

inline std::string FixtureRoot() { return std::string(BARKEEP_SOURCE_DIR) + "/tests/engine/scene/fixtures"; }

class SceneTest : public testing_support::WorldTest {
protected:
    SceneTest() {
        Journal().clear();
        ScenePeer::Instance() = nullptr;
        ScenePeer::Watched() = nullptr;
    }

    engine::AssetDatabase assets{FixtureRoot()};
    engine::Content content{world, assets};
    engine::SceneManager scenes{world, content, engine::BuildList::Load(assets)};

    // Steps frames until `done` holds; the reader thread gets a moment between frames. The
    // limit is generous wall time so a busy machine does not fail the test.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    ScenePeer* PeerOn(const std::string& objectName) const {
        engine::SceneObject* o = world.FindObjectByName(objectName);
        return o ? o->GetComponent<ScenePeer>() : nullptr;
    }
};

}  // namespace scenetest
