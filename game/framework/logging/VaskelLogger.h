#pragma once
// The game log: one line per call on the engine log at the named level. LogDebug is for the
// game's own traces (stand-ins of systems still missing, per-event chatter): hidden unless the
// log level is debug. The message may be any
// value with a text form (strings, numbers, anything with operator<<); the context is an optional
// object the line is linked to (its name is written with the line).

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Object;
}

namespace barkeep {

class VaskelLogger {
public:
    template <class M>
    static void LogDebug(const M& message, const engine::Object* context = nullptr) {
        Debug(ToText(message), context);
    }
    template <class M>
    static void LogMessage(const M& message, const engine::Object* context = nullptr) {
        Message(ToText(message), context);
    }
    template <class M>
    static void LogWarning(const M& message, const engine::Object* context = nullptr) {
        Warning(ToText(message), context);
    }
    template <class M>
    static void LogError(const M& message, const engine::Object* context = nullptr) {
        Error(ToText(message), context);
    }

    // The text form a message is written with.
    template <class M>
    static std::string ToText(const M& message) {
        if constexpr (std::is_pointer_v<M> && std::is_convertible_v<const M&, std::string_view>) {
            return message ? std::string(message) : std::string("Null");  // a null text is logged, not a crash
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (std::is_same_v<M, bool>) {
            return message ? "True" : "False";
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }

private:
    static void Debug(std::string_view text, const engine::Object* context);
    static void Message(std::string_view text, const engine::Object* context);
    static void Warning(std::string_view text, const engine::Object* context);
    static void Error(std::string_view text, const engine::Object* context);
};

}  // namespace barkeep
