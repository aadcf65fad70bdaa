/*
 * Replaces a world's scenes from files in two stages, so that a bad file is found while the old
 * scene still runs. A request makes a shared state and one pending load, whose file is read by a
 * thread or by the first poll. The per-frame poll takes the text, waits for permission, then hands
 * it to the activation that immediate loads use too. Activation unloads the old scenes, picks a
 * new slot, builds, and only then reports the end through the shared state. Two members steer
 * this: a pending load blocks further requests, and the activating flag blocks nested activations.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/detail/SceneFileRead.h"
#include "engine/scene/detail/SceneLoadState.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/LoadReport.h"

namespace engine {

namespace {

// Destroy handlers of the old scenes may create objects in them; they are unloaded in further
// passes, up to this many.
constexpr int kMaxUnloadPasses = 8;

struct Registration {
    const World* world;
    SceneManager* manager;
};

std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

// Names a scene for messages, such as "scene 'S_Level_1' (build index 2)"; the bracket is left out
// when the index is -1.
std::string Describe(const detail::SceneLoadState& state) {
    std::string text = "scene '" + state.name + "'";
    if (state.buildIndex >= 0) text += " (build index " + std::to_string(state.buildIndex) + ")";
    return text;
}

}  // namespace

// Turns the world's input phase into a poll. It holds a plain reference to the manager, so it has
// to leave the world before the manager is gone.
class SceneManager::FramePump final : public EngineSystem {
public:
    explicit FramePump(SceneManager& manager) : manager_(manager) {}
    void OnInput() override { manager_.Poll(); }

private:
    SceneManager& manager_;
};

// The one load in flight. When neither the future nor the file is set, no thread has the read and
// the next poll does it itself.
struct SceneManager::Pending {
    std::shared_ptr<detail::SceneLoadState> state;
    std::string fullPath;
    std::future<detail::SceneFileText> reading;  // valid while the reader thread owns the read
    std::unique_ptr<detail::SceneFileText> file;  // set once the read is taken
};

SceneManager::SceneManager(World& world, Content& content, BuildList buildList)
    : world_(world), content_(content), build_(std::move(buildList)), pump_(std::make_shared<FramePump>(*this)) {
    // A second manager still gets its pump and runs its own loads, but it stays out of the
    // registry and Of does not find it.
    if (Of(world)) {
        Log::Error("a second SceneManager was made for one world; SceneManager::Of keeps returning the first");
    } else {
        Registry().push_back({&world, this});
        registered_ = true;
    }
    world_.AddSystem(pump_);
}

SceneManager::~SceneManager() {
    if (pending_) {
        // Operation handles can outlive the manager. Finishing the state first ends any wait on
        // them, which no later poll could do.
        pending_->state->Finish(true, "the scene manager was destroyed");
        pending_.reset();  // waits for the reader thread
    }
    world_.RemoveSystem(pump_);
    if (registered_) std::erase_if(Registry(), [this](const Registration& r) { return r.manager == this; });
}

SceneManager* SceneManager::Of(const World& world) {
    for (const Registration& r : Registry())
        if (r.world == &world) return r.manager;
    return nullptr;
}

SceneManager* SceneManager::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

const std::string& SceneManager::CurrentSceneName() const {
    static const std::string kNone;
    return loaded_.empty() ? kNone : loaded_.back().name;
}

int SceneManager::CurrentSceneIndex() const { return loaded_.empty() ? -1 : loaded_.back().buildIndex; }

// --- requests -----------------------------------------------------------------------------------

SceneLoadOperation SceneManager::LoadSceneAsync(std::string_view name) {
    return Request(build_.IndexByName(name), name);
}

SceneLoadOperation SceneManager::LoadSceneAsync(int buildIndex) { return Request(buildIndex, build_.NameAt(buildIndex)); }

// Makes the state before any check, so a refused request also returns a handle with its own error.
// The pending check comes first: an unknown scene asked for during a load is refused because of
// that load.
SceneLoadOperation SceneManager::Request(int buildIndex, std::string_view requestedName) {
    auto state = std::make_shared<detail::SceneLoadState>();
    state->name = std::string(requestedName);
    state->buildIndex = build_.Contains(buildIndex) ? buildIndex : -1;
    SceneLoadOperation operation(state);

    if (pending_) {
        const std::string reason = "a load of " + Describe(*pending_->state) +
                                   " is still pending; only one scene load may be in flight";
        Log::Error("LoadSceneAsync: " + Describe(*state) + " refused: " + reason);
        state->Finish(true, reason);
        return operation;
    }
    if (!build_.Contains(buildIndex)) {
        const std::string reason =
            requestedName.empty() ? "build index " + std::to_string(buildIndex) + " is not in the build"
                                  : "the scene '" + state->name + "' is not in the build";
        Log::Error("LoadSceneAsync: " + reason + " (" + std::to_string(build_.Count()) +
                   " scenes); the current scene stays");
        state->Finish(true, reason);
        return operation;
    }

    state->path = build_.PathAt(buildIndex);
    pending_ = std::make_unique<Pending>();
    pending_->state = state;
    pending_->fullPath = content_.Assets().FullPath(state->path);
    if (backgroundReading_) {
        try {
            // The thread gets its own copy of the path and a share of the state, so the progress
            // value it writes stays alive whatever happens to the pending load.
            pending_->reading = std::async(std::launch::async, [path = pending_->fullPath, state] {
                return detail::ReadSceneFile(path, state->readProgress);
            });
        } catch (const std::system_error& e) {
            Log::Warning(std::string("no reader thread for the scene load (") + e.what() +
                         "); reading on the main thread");
        }
    }
    return operation;
}

// --- polling ------------------------------------------------------------------------------------

void SceneManager::Poll() {
    // Creation code runs inside an activation; a poll reached from there must not start another
    // one.
    if (!pending_ || activating_) return;
    Pending& pending = *pending_;
    if (!pending.file) {
        if (pending.reading.valid()) {
            // A zero wait only asks whether the thread has finished, so a slow read costs the
            // frame nothing.
            if (pending.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            try {
                // get() rethrows what the reader threw, and it can be called only once; the text
                // therefore moves into file, which later polls find set.
                pending.file = std::make_unique<detail::SceneFileText>(pending.reading.get());
            } catch (const std::exception& e) {
                FailPending(std::string("reading failed: ") + e.what());
                return;
            }
        } else {
            pending.file = std::make_unique<detail::SceneFileText>(
                detail::ReadSceneFile(pending.fullPath, pending.state->readProgress));
        }
        if (!pending.file->ok) {
            FailPending(pending.file->reason, pending.file->jsonPath);
            return;
        }
        pending.state->progress = detail::kReadyProgress;
    }
    // While activation is held, each poll comes straight here with the file already in memory. If
    // it is allowed from the start, the poll that takes the file also activates it.
    if (!pending.state->allowActivation) return;
    // Taken out first: creation code of the new scene may request the next load.
    std::unique_ptr<Pending> taken = std::move(pending_);
    Activate(*taken->state, taken->file->text);
}

void SceneManager::FailPending(const std::string& reason, const std::string& jsonPath) {
    // The load is moved into a local because reason and jsonPath may refer to strings inside it;
    // they stay valid to the end of the function while pending_ is already empty.
    std::unique_ptr<Pending> failed = std::move(pending_);
    detail::SceneLoadState& state = *failed->state;
    failures_.Add(state.path, jsonPath, reason, true);
    Log::Error(Describe(state) + " did not load; the current scene stays");
    state.Finish(true, reason);
}

// --- activation ---------------------------------------------------------------------------------

bool SceneManager::LoadSceneImmediate(int buildIndex) {
    // A nested activation would unload the scene that is still being built.
    if (activating_) {
        Log::Error("LoadSceneImmediate(" + std::to_string(buildIndex) +
                   ") refused: a scene is being activated right now");
        return false;
    }
    // Checked before the pending load is touched, so a wrong index leaves that load running.
    if (!build_.Contains(buildIndex)) {
        Log::Error("LoadSceneImmediate: build index " + std::to_string(buildIndex) + " is not in the build (" +
                   std::to_string(build_.Count()) + " scenes); the current scene stays");
        return false;
    }
    if (pending_) {
        Log::Warning("LoadSceneImmediate(" + std::to_string(buildIndex) + ") cancels the pending load of " +
                     Describe(*pending_->state));
        // The pending load is given up before the new file is read, so it stays cancelled even
        // when that file turns out to be unreadable.
        pending_->state->Finish(true, "cancelled by an immediate scene load");
        pending_.reset();  // waits for the reader thread
    }
    // No handle is given out for this state; it exists because reading and activation work on one.
    auto state = std::make_shared<detail::SceneLoadState>();
    state->name = build_.NameAt(buildIndex);
    state->path = build_.PathAt(buildIndex);
    state->buildIndex = buildIndex;
    detail::SceneFileText file = detail::ReadSceneFile(content_.Assets().FullPath(state->path), state->readProgress);
    if (!file.ok) {
        failures_.Add(state->path, file.jsonPath, file.reason, true);
        Log::Error(Describe(*state) + " did not load; the current scene stays");
        return false;
    }
    return Activate(*state, file.text);
}

// Needs text that has passed ReadSceneFile, since the old scenes are gone before it is built.
// Returns whether the build succeeded; in both cases the state is finished.
bool SceneManager::Activate(detail::SceneLoadState& state, const std::string& text) {
    struct ActivatingScope {
        explicit ActivatingScope(bool& flag) : flag_(flag) { flag_ = true; }
        // Clearing the flag in a destructor also covers an exception leaving the build; otherwise
        // later polls would return early for good.
        ~ActivatingScope() { flag_ = false; }
        bool& flag_;
    };
    LoadReport report;
    {
        ActivatingScope scope(activating_);
        UnloadLoadedScenes();
        // Chosen after the unload, because the slot must lie above those of the roots that
        // survived it.
        const int slot = NextSceneSlot();
        lastSlot_ = slot;
        world_.SetActiveSceneSlot(slot);
        // Set before the build, so creation code that asks for the current scene already gets the
        // new one. A failed build leaves this entry in place.
        loaded_.assign(1, LoadedScene{state.name, state.path, state.buildIndex, slot});
        // Reset first, so creation code of the new scene already reads 0.
        world_.ResetSceneLoadTime();
        report = content_.LoadSceneText(text, state.path, slot);
    }
    if (report.Failed()) {
        // The file was checked before the old scenes went, so this is an internal failure.
        Log::Error(Describe(state) + " failed while it was being built; what was built of it stays");
        state.Finish(true, report.Issues().empty() ? std::string("build failed") : report.Issues().front().Text());
        return false;
    }
    // Finished before the event, and with the activating flag already cleared, so a listener sees
    // a completed load and may ask for the next one.
    state.Finish(false);
    world_.Guard(nullptr, [&] { sceneLoaded_.Raise(state.name, state.buildIndex); });
    return true;
}

// Each pass collects the distinct slots of the current roots, then unloads them: roots in slots 1,
// 1, 3 and one negative slot give 1 and 3. Collecting first keeps the walk over the roots apart
// from the unloading that changes them. Roots with a negative slot are left alone.
void SceneManager::UnloadLoadedScenes() {
    for (int pass = 0; pass < kMaxUnloadPasses; ++pass) {
        std::vector<int> slots;
        for (const SceneObject* root : world_.Roots()) {
            const int slot = root->SceneSlot();
            if (slot >= 0 && std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
        }
        if (slots.empty()) return;
        for (int slot : slots) world_.UnloadSceneSlot(slot);
    }
    Log::Error("destroy handlers kept creating objects in the old scenes while they were unloaded; some stay");
}

// Goes one above the highest slot known: with last slot 2, active slot 2 and a root in slot 4 the
// result is 5. Counting lastSlot_ keeps a slot from being reused after its objects are gone.
int SceneManager::NextSceneSlot() const {
    int highest = std::max(lastSlot_, world_.ActiveSceneSlot());
    for (const SceneObject* root : world_.Roots()) highest = std::max(highest, root->SceneSlot());
    return highest + 1;
}

}  // namespace engine
