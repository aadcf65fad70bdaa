/*
 * Builds each line as the object's name followed directly by the text; a caller wanting a space or
 * dot between them puts it first in the text.
 */
#include "sdk/tarvo/TarvoLog.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

void TarvoLog(const engine::Component& writer, std::string_view text, engine::LogLevel level) {
    std::string line = writer.GetObject().Name();
    line += text;
    engine::Log::Write(level, line);
}

const char* TarvoBool(bool value) { return value ? "True" : "False"; }

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
