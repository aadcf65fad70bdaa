#pragma once
// Where quest rewards fly from: the quest display's claim button, in overlay canvas space
// (screen pixels, origin bottom-left). The display writes it every frame; reward grants read it.

#include <glm/vec3.hpp>

namespace barkeep {

struct QuestRewardPosition {
    static inline glm::vec3 WorldPosition{0.0f};
};

}  // namespace barkeep
