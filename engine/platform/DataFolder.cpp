/*
 * Decides which folder holds the persistent data and creates it on demand. The result is not
 * cached: each PersistentDataPath call resolves again from the override, the environment and the
 * home folder, so a new override counts from the next call on, while paths already handed out keep
 * the old folder. ApplyDataDirFlag sets the override from the command line and so has to run
 * before the first call that should honour it.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"

namespace engine::platform {

namespace {

constexpr std::string_view kAppFolder = "barkeep";
constexpr std::string_view kFlag = "--data-dir";

struct Override {
    std::mutex mutex;
    std::string folder;
};

Override& TheOverride() {
    static Override value;
    return value;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // No $HOME (services, some CI runners): ask the user database.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // A return of 0 with a null result means the user has no entry. pw_dir points into `buffer`,
    // so it is copied before the buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir) {
        home = result->pw_dir;
    }
    return home;
}

std::string Resolve() {
    {
        Override& o = TheOverride();
        std::lock_guard lock(o.mutex);
        if (!o.folder.empty()) return o.folder;
    }
    if (std::string dir = Env("BARKEEP_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return Path::Combine(xdg, kAppFolder);
    if (std::string home = HomeFolder(); !home.empty()) {
        return Path::Combine(Path::Combine(home, ".local/share"), kAppFolder);
    }
    Log::Error("PersistentDataPath: no HOME folder; using ./barkeep-data");
    return "barkeep-data";
}

}  // namespace

std::string PersistentDataPath() {
    std::string folder = Resolve();
    File::CreateDirectory(folder);  // logs its own failure
    return folder;
}

void SetPersistentDataPath(std::string_view folder) {
    Override& o = TheOverride();
    std::lock_guard lock(o.mutex);
    o.folder = std::string(folder);
}

bool ApplyDataDirFlag(int argc, const char* const* argv) {
    // The first flag found decides, as both forms return at once.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string_view arg(argv[i]);
        if (arg == kFlag) {
            if (i + 1 >= argc || argv[i + 1] == nullptr || std::string_view(argv[i + 1]).empty()) {
                Log::Error("--data-dir needs a folder");
                return false;
            }
            SetPersistentDataPath(argv[i + 1]);
            return true;
        }
        // The '=' must follow directly: "--data-dir=/tmp/x" gives "/tmp/x", while
        // "--data-directory" is passed over.
        if (arg.starts_with(kFlag) && arg.size() > kFlag.size() && arg[kFlag.size()] == '=') {
            const std::string_view value = arg.substr(kFlag.size() + 1);
            if (value.empty()) {
                Log::Error("--data-dir needs a folder");
                return false;
            }
            SetPersistentDataPath(value);
            return true;
        }
    }
    return true;
}

}  // namespace engine::platform
