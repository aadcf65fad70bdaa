/*
 * Reads a scene file and parses it once as a test, returning its text or the reason for refusal.
 */
#include "engine/scene/detail/SceneFileRead.h"

#include <nlohmann/json.hpp>

#include "engine/serialize/ContentLimits.h"
#include "engine/scene/detail/SceneLoadState.h"

namespace engine::detail {

SceneFileText ReadSceneFile(const std::string& fullPath, std::atomic<float>& progress) {
    SceneFileText result;
    // Relaxed order is enough because this number guards no other data; a reader thread's text
    // travels through the future.
    progress.store(0.1f, std::memory_order_relaxed);
    if (!ReadContentFile(fullPath, result.text, result.reason)) return result;
    progress.store(0.5f, std::memory_order_relaxed);
    nlohmann::json doc;
    JsonProblem problem;
    if (!ParseContentJson(result.text, doc, problem)) {
        result.reason = problem.reason;
        result.jsonPath = problem.path;
        result.text.clear();
        return result;
    }
    // The order matters: operator[] on a non-const json object would insert a missing key, so
    // contains is asked first.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.reason = R"(expected {"objects": [...]})";
        result.text.clear();
        return result;
    }
    progress.store(kReaderProgressCap, std::memory_order_relaxed);
    result.ok = true;
    return result;
}

}  // namespace engine::detail
