#include "engine/scene/detail/SceneFileRead.h"

#include <nlohmann/json.hpp>

#include "engine/platform/File.h"
#include "engine/scene/detail/SceneLoadState.h"

namespace engine::detail {

SceneFileText ReadSceneFile(const std::string& fullPath, std::atomic<float>& progress) {
    SceneFileText result;
    progress.store(0.1f, std::memory_order_relaxed);
    if (!platform::File::Exists(fullPath)) {
        result.reason = "file not found (" + fullPath + ")";
        return result;
    }
    if (!platform::File::ReadAllText(fullPath, result.text)) {
        result.reason = "file could not be read (" + fullPath + ")";
        result.text.clear();
        return result;
    }
    progress.store(0.5f, std::memory_order_relaxed);
    try {
        const nlohmann::json doc = nlohmann::json::parse(result.text);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            result.reason = R"(expected {"objects": [...]})";
            result.text.clear();
            return result;
        }
    } catch (const std::exception& e) {
        result.reason = std::string("malformed JSON: ") + e.what();
        result.text.clear();
        return result;
    }
    progress.store(kReaderProgressCap, std::memory_order_relaxed);
    result.ok = true;
    return result;
}

}  // namespace engine::detail
