#pragma once
// A world with an asset database and content rooted at the test fixtures.

#include <string>

#include "TestClasses.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "support/TestWorld.h"

namespace sertest {

inline std::string FixtureRoot() { return std::string(BARKEEP_SOURCE_DIR) + "/tests/engine/serialize/fixtures"; }

class ContentTest : public testing_support::WorldTest {
protected:
    ContentTest() { Journal().clear(); }

    engine::AssetDatabase assets{FixtureRoot()};
    engine::Content content{world, assets};

    // The first Probe on the object with this name (any scene slot, templates excluded).
    Probe* ProbeOn(const std::string& name) const {
        engine::SceneObject* o = world.FindObjectByName(name);
        return o ? o->GetComponent<Probe>() : nullptr;
    }
};

}  // namespace sertest
