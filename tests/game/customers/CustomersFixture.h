#pragma once
// A bar for the customer tests: tweens, a walkable floor with its crowd, the game's pools and
// glass kind from content, a bar manager, a beer machine and a glass spawner registered for the
// glass (so customers can order it), tables built in code, an entrance line along the x axis and
// customers built in code (agent, destination controller, line side, animator, alert, hand).

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerAlertBox.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/stacks/ResourceStacks.h"
#include "support/TestWorld.h"

namespace customers_test {

struct BarTableParts {
    barkeep::TableBase* table = nullptr;
    std::vector<barkeep::SeatBase*> seats;
    barkeep::MultiColumnResourceStack* money = nullptr;
    engine::SceneObject* root = nullptr;
};

struct CustomerParts {
    barkeep::BarCustomer* customer = nullptr;
    barkeep::QueueCustomer* queueCustomer = nullptr;
    barkeep::CustomerAlertBox* alert = nullptr;
    engine::SceneObject* alertBox = nullptr;
    engine::Animator* animator = nullptr;
    engine::nav::NavMeshAgent* agent = nullptr;
    engine::SceneObject* object = nullptr;
};

class CustomersTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 1.0f / 30.0f;

    CustomersTest();
    ~CustomersTest() override;

    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    std::shared_ptr<engine::nav::NavigationSystem> nav;
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content content{world, assets};
    barkeep::BarResource* glass = nullptr;
    barkeep::BarManager* manager = nullptr;
    engine::AnimatorController controller;
    engine::SceneObject* exitPoint = nullptr;

    void Steps(int n) { Frames(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }
    // Steps until `done` holds, at most `maxSeconds`; whether it held.
    template <class F>
    bool StepUntil(F done, float maxSeconds = 20.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep) && !done(); ++i) Steps(1);
        return done();
    }

    // Makes the glass orderable: a machine making it and a spawner of it, both registered.
    void MakeGlassOrderable();
    // A table at `position` with `seats` seats 1 m left and right of it, facing it.
    BarTableParts MakeTable(const glm::vec3& position, int seats = 2);
    // The entrance line: a straight path from (`startX`, 0, 0) to (`endX`, 0, 0).
    barkeep::Queue& MakeQueue(float startX, float endX, float spacing = 1.5f);
    CustomerParts MakeCustomer(const std::string& name, const glm::vec3& position,
                               const barkeep::CustomerBase::Timing& timing = {});
    barkeep::BarResourceObject* NewGlass(barkeep::ResourceState state);
    size_t LogCount(const std::string& fragment);
};

}  // namespace customers_test
