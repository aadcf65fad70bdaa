#pragma once
// Turns named animation triggers fired by animation clip events into designer-bound reactions.
// Trigger ids are data assets compared by identity.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialize/DesignerEvent.h"

namespace barkeep {

class AnimationTriggerId : public engine::Asset {};

struct AnimationTriggerData {
    engine::Handle<AnimationTriggerId> TriggerId;
    engine::DesignerEvent<> Response;
};

class AnimationEventsChannel : public engine::Component {
public:
    void OnCreate() override;
    // Raises the trigger's response; with _logEvents, logs whether the trigger was found.
    void TriggerEvent(AnimationTriggerId* triggerId);

    std::vector<AnimationTriggerData>& Triggers() { return _triggers; }
    void SetLogEvents(bool log) { _logEvents = log; }

private:
    friend struct AnimationsFields;
    void BuildMap();

    bool _logEvents = false;
    std::vector<AnimationTriggerData> _triggers;
    // Trigger id to its record's index in _triggers.
    std::unordered_map<const AnimationTriggerId*, size_t> _registeredTriggers;
};

}  // namespace barkeep
