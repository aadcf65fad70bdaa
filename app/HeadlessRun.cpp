#include "HeadlessRun.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "demo/DemoStats.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"

namespace app {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr const char* kDefaultScene = "demo/demo.scene.json";
constexpr int kDefaultFrames = 600;  // ten seconds

// Counts log lines by level so the summary can say how the run went.
class CountingSink final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& r) override { ++counts[static_cast<int>(r.level)]; }
    size_t counts[3] = {0, 0, 0};
};

std::string ContentRoot(const Options& o) {
    if (!o.contentRoot.empty()) return o.contentRoot;
    if (const char* env = std::getenv("BARKEEP_CONTENT_DIR"); env && *env) return env;
    return BARKEEP_CONTENT_DIR;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.dataDir.empty()) {
        if (!engine::platform::File::CreateDirectory(options.dataDir)) {
            err << "barkeep: cannot use the data folder '" << options.dataDir << "'\n";
            return 2;
        }
        engine::platform::SetPersistentDataPath(options.dataDir);
    }
    engine::Random::Seed(options.seed.value_or(1));

    auto counter = std::make_shared<CountingSink>();
    engine::Log::AddSink(counter);

    int frames = kDefaultFrames;
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<int>(std::ceil(*options.seconds / kFrameStep - 1e-6));

    const std::string root = ContentRoot(options);
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    int code = 0;
    {
        engine::World world;
        engine::AssetDatabase assets(root);
        engine::Content content(world, assets);
        demo::Stats().Reset();
        engine::LoadReport report = content.LoadScene(scene, 0);
        if (!report.Ok()) {
            err << "barkeep: the scene '" << scene << "' under '" << root << "' did not load:\n";
            for (const auto& issue : report.Issues()) err << "  " << issue.Text() << "\n";
            code = 3;
        } else {
            world.StepFrames(frames, kFrameStep);
            // A desktop host pauses the game before the process goes, so saves get written.
            world.SendApplicationPause(true);
            engine::platform::FlushAsyncWrites();
            const auto& stats = demo::Stats();
            out << "barkeep: ran " << world.Clock().frameCount << " frames, " << world.Clock().time
                << " game seconds of '" << scene << "' (seed " << options.seed.value_or(1) << ")\n"
                << "  objects alive at the end: " << world.ObjectCount() << "\n"
                << "  glasses poured: " << stats.spawned << ", cleared: " << stats.cleared
                << ", spinner turned " << static_cast<long>(stats.spinnerDegrees) << " degrees\n"
                << "  log: " << counter->counts[1] << " warnings, " << counter->counts[2] << " errors\n";
        }
    }
    engine::Log::RemoveSink(counter);
    return code;
}

}  // namespace app
