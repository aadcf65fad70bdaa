/*
 * Gives the handle's answers straight from the state it shares with the manager, so copies of one
 * handle agree at any moment. A handle without state reads as a load that ended in failure.
 */
#include "engine/scene/SceneLoadOperation.h"

#include <algorithm>

#include "engine/scene/detail/SceneLoadState.h"

namespace engine {

namespace {
const std::string kEmpty;
}

SceneLoadOperation::SceneLoadOperation(std::shared_ptr<detail::SceneLoadState> state) : state_(std::move(state)) {}

float SceneLoadOperation::Progress() const {
    if (!state_) return 1.0f;
    if (state_->done) return 1.0f;
    // The reader thread and the main thread each keep their own figure, and the larger one counts:
    // 0 and 0.5 give 0.5 during the read, 0.9 and 0.85 give 0.9 once the file is taken.
    return std::max(state_->progress, state_->readProgress.load(std::memory_order_relaxed));
}

bool SceneLoadOperation::IsDone() const { return !state_ || state_->done; }

bool SceneLoadOperation::Failed() const { return !state_ || state_->failed; }

bool SceneLoadOperation::AllowSceneActivation() const { return state_ && state_->allowActivation; }

void SceneLoadOperation::SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
}

const std::string& SceneLoadOperation::SceneName() const { return state_ ? state_->name : kEmpty; }

int SceneLoadOperation::BuildIndex() const { return state_ ? state_->buildIndex : -1; }

const std::string& SceneLoadOperation::Error() const {
    static const std::string kNoState = "no scene load was requested";
    if (!state_) return kNoState;
    return state_->error;
}

}  // namespace engine
