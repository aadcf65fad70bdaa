#pragma once
// Scene switching for one world: the build list, asynchronous and immediate loads that replace
// the loaded scenes, and the current scene.
//
// A load request reads the scene file and checks that it parses (on a reader thread by
// default, see SetBackgroundReading) while the current scene keeps running; the check is what
// lets a broken file fail before anything is unloaded. Building the objects (which parses the
// text again) always happens on the main thread, at activation. The manager polls
// at the start of every frame, in the world's input phase (its system hook OnInput), before
// any start or per-frame handler of that frame. Once the file is ready the operation holds at
// progress 0.9 until activation is allowed; the first poll that finds it allowed activates,
// in this order:
//   1. every object in a scene slot (loaded by this manager or not) is destroyed at once:
//      disable and destroy handlers run and every handle to them reads absent. Objects in
//      kSurvivingScene and templates stay;
//   2. the time since scene load restarts; the new scene is built into a fresh scene slot,
//      which becomes the active slot (objects created at run time go there), and its creation
//      batch runs;
//   3. the operation is done (progress 1) and SceneLoaded fires with the scene's name and
//      build index.
// The new scene's starts and first frame run in the same frame, right after the poll.
// Nothing of the new scene exists before step 2.
//
// Only one load is in flight at a time: a second request while one is pending logs an error
// and returns a failed operation (the pending one goes on). A requested load may be made from
// creation code of the scene being activated; it is read and activated by later polls.
// A scene that cannot be loaded (not in the build, missing, unreadable or malformed file) is
// logged with its load report and the current scene stays; the operation is done and failed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/serialize/LoadReport.h"

namespace engine {

class Content;
class World;

namespace detail {
struct SceneFileText;
struct SceneLoadState;
}  // namespace detail

struct LoadedScene {
    std::string name;
    std::string path;
    int buildIndex = -1;
    int sceneSlot = 0;
};

class SceneManager {
public:
    // Installs its frame hook into `world`. `content` builds the scene files. At most one
    // manager per world; the manager must not outlive the world or the content.
    SceneManager(World& world, Content& content, BuildList buildList);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager of a world, or nullptr. Current() is the current world's.
    static SceneManager* Of(const World& world);
    static SceneManager* Current();

    // --- build list ------------------------------------------------------------------------
    const BuildList& Build() const { return build_; }
    // -1 when the scene is not in the build.
    int BuildIndexByName(std::string_view name) const { return build_.IndexByName(name); }
    int SceneCount() const { return build_.Count(); }
    const std::string& NameAt(int buildIndex) const { return build_.NameAt(buildIndex); }

    // --- loading ---------------------------------------------------------------------------
    SceneLoadOperation LoadSceneAsync(std::string_view name);
    SceneLoadOperation LoadSceneAsync(int buildIndex);
    // Reads, checks and activates now, with the same steps as an asynchronous activation
    // (a debug reload of the boot scene uses it). Returns false, keeping the current scene,
    // when the scene cannot be loaded. A pending asynchronous load is cancelled (it finishes
    // failed). Refused while a scene is being activated (from its creation code).
    bool LoadSceneImmediate(int buildIndex);
    bool IsLoading() const { return pending_ != nullptr; }

    // Reading on a reader thread (default) or on the main thread during the first poll after
    // the request (deterministic frame timing; headless runs may prefer it).
    void SetBackgroundReading(bool on) { backgroundReading_ = on; }
    bool BackgroundReading() const { return backgroundReading_; }

    // --- loaded scenes ---------------------------------------------------------------------
    // The active scene loaded by this manager; empty name and index -1 before the first load.
    const std::string& CurrentSceneName() const;
    int CurrentSceneIndex() const;
    const std::vector<LoadedScene>& LoadedScenes() const { return loaded_; }

    // Scene files that could not be loaded (missing, unreadable, malformed, too large or too
    // deep), each with its file and JSON path; problems inside a file that did load are in the
    // content's report.
    const LoadReport& LoadFailures() const { return failures_; }

    // Fires after each successful activation with the scene's name and build index.
    Event<const std::string&, int>& SceneLoaded() { return sceneLoaded_; }

private:
    class FramePump;
    struct Pending;

    SceneLoadOperation Request(int buildIndex, std::string_view requestedName);
    void Poll();
    void FailPending(const std::string& reason, const std::string& jsonPath = {});
    bool Activate(detail::SceneLoadState& state, const std::string& text);
    void UnloadLoadedScenes();
    int NextSceneSlot() const;

    World& world_;
    Content& content_;
    BuildList build_;
    std::shared_ptr<FramePump> pump_;
    std::unique_ptr<Pending> pending_;
    std::vector<LoadedScene> loaded_;
    Event<const std::string&, int> sceneLoaded_;
    LoadReport failures_;
    int lastSlot_ = 0;
    bool backgroundReading_ = true;
    bool activating_ = false;
    bool registered_ = false;
};

}  // namespace engine
