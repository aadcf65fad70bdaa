/*
 * Hooks UI input into a world's input phase and remembers which worlds already have the hook. The
 * world is handed the system as a shared pointer while the registry keeps only a weak one, so the
 * registry does not keep a system alive.
 */
#include "engine/ui/UiRuntime.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine::ui {
namespace {

class RuntimeSystem final : public EngineSystem {
public:
    explicit RuntimeSystem(World& world) : world_(world) {}
    void OnInput() override {
        // Queued input is applied first, so that Process sees this frame's state.
        Input::BeginFrame();
        if (EventSystem* es = EventSystem::ForWorld(world_)) es->Process();
    }

private:
    World& world_;
};

struct Installed {
    World* world;
    std::weak_ptr<RuntimeSystem> system;  // expires with its world
};
std::vector<Installed>& Registry() {
    static std::vector<Installed> list;
    return list;
}

}  // namespace

bool UiRuntime::IsInstalled(World& world) {
    auto& r = Registry();
    // Expired entries go before addresses are compared: a new world may sit at the address of a
    // destroyed one and would otherwise pass as installed.
    std::erase_if(r, [](const Installed& e) { return e.system.expired(); });
    return std::any_of(r.begin(), r.end(), [&](const Installed& e) { return e.world == &world; });
}

void UiRuntime::Install(World& world) {
    if (IsInstalled(world)) return;
    auto system = std::make_shared<RuntimeSystem>(world);
    Registry().push_back({&world, system});
    world.AddSystem(system);
    Input::Reset();
}

}  // namespace engine::ui
