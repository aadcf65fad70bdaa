/*
 * Looks up a fired trigger id and invokes the response of the matching record. The lookup map is
 * built once, in OnCreate, so a record must be in _triggers by then to be found.
 */
#include "game/framework/animations/AnimationEventsChannel.h"

#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/ui/blocks/ReplaceArgument.h"

namespace barkeep {

void AnimationEventsChannel::OnCreate() { BuildMap(); }

void AnimationEventsChannel::BuildMap() {
    _registeredTriggers.clear();
    for (size_t index = 0; index < _triggers.size(); ++index) {
        const AnimationTriggerData& record = _triggers[index];
        const AnimationTriggerId* id = record.TriggerId.Get();
        if (!id) {
            VaskelLogger::LogError("AnimationEventsChannel: a trigger record has no trigger id", this);
            continue;
        }
        // emplace leaves an existing entry alone: if records 0 and 2 share an id, the map keeps
        // index 0.
        if (!_registeredTriggers.emplace(id, index).second)
            VaskelLogger::LogError("AnimationEventsChannel: trigger " + id->Name() + " is listed twice; the first is kept",
                                   this);
    }
}

void AnimationEventsChannel::TriggerEvent(AnimationTriggerId* triggerId) {
    // A null id counts as not found, so it invokes nothing and is logged as "Null".
    auto it = triggerId ? _registeredTriggers.find(triggerId) : _registeredTriggers.end();
    const bool found = it != _registeredTriggers.end();
    if (_logEvents) {
        const std::string name = triggerId ? triggerId->Name() : std::string("Null");
        const std::string format =
            found ? "<color=green>Invoking Trigger Succeeded {0}</color>" : "<color=red>Invoking Trigger Failed  {0}</color>";
        VaskelLogger::LogMessage(ReplaceFirstArgument(format, name), triggerId);
    }
    // The index is checked again because Triggers() lets callers shrink the list after the map was
    // built.
    if (found && it->second < _triggers.size()) _triggers[it->second].Response.Invoke();
}

}  // namespace barkeep
