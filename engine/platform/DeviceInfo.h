#pragma once
// Facts about the device and application, as the game asks for them on every platform.
// This is the desktop Linux version.

#include <string>
#include <string_view>

namespace engine::platform::Device {

// "Linux" on desktop.
std::string PlatformName();

// The English name of the system language ("English", "German", ...), read from LC_ALL,
// LC_MESSAGES or LANG, in that order. "C"/"POSIX" or unset is "English"; unknown codes are "Unknown".
std::string SystemLanguage();

// The language name for a locale string such as "de_DE.UTF-8"; used by SystemLanguage.
std::string LanguageFromLocale(std::string_view locale);

// Number of processors the system reports; at least 1.
int ProcessorCount();

// A random 32-hex-digit id made on first use and kept in "device_id" in the persistent data
// folder, so it stays the same across runs. A damaged id file is logged and replaced.
std::string UniqueDeviceId();

// Desktop builds have no browser hand-off: the request is logged and nothing is run.
// Returns false (and logs an error) for an empty URL or one that is not http(s).
bool OpenUrl(std::string_view url);

}  // namespace engine::platform::Device
