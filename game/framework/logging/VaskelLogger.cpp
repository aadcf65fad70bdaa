/*
 * Forwards each call to the engine log at the matching level with text and context unchanged, so
 * framework code depends on this class and not on the engine's log directly.
 */
#include "game/framework/logging/VaskelLogger.h"

#include "engine/core/Log.h"

namespace barkeep {

void VaskelLogger::Debug(std::string_view text, const engine::Object* context) {
    engine::Log::Debug(text, context);
}
void VaskelLogger::Message(std::string_view text, const engine::Object* context) {
    engine::Log::Message(text, context);
}
void VaskelLogger::Warning(std::string_view text, const engine::Object* context) {
    engine::Log::Warning(text, context);
}
void VaskelLogger::Error(std::string_view text, const engine::Object* context) {
    engine::Log::Error(text, context);
}

}  // namespace barkeep
