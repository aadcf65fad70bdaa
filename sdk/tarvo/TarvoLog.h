#pragma once
// Log lines of the publisher SDK: straight to the engine log, each starting with the name of the
// scene object that writes it ("Tarvo (singleton).Start start").

#include <string_view>

#include "engine/core/Log.h"

namespace engine {
class Component;
}

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

void TarvoLog(const engine::Component& writer, std::string_view text, engine::LogLevel level = engine::LogLevel::Message);

// "True" or "False", as the SDK prints booleans.
const char* TarvoBool(bool value);

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
