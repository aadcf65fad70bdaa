// AtomicWrite: temporary file + flush + backup link + rename + folder flush.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "engine/platform/internal/FileOps.h"

namespace engine::platform::internal {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";

// Writes to one file from several threads of this process are serialised; the key is the
// absolute, normalised path so "a/../f" and "f" share a lock.
std::mutex& LockFor(std::string_view path) {
    static std::mutex tableMutex;
    static std::map<std::string, std::unique_ptr<std::mutex>, std::less<>> table;
    std::error_code ec;
    std::filesystem::path key = std::filesystem::absolute(std::filesystem::path(path), ec);
    const std::string keyText = ec ? std::string(path) : key.lexically_normal().string();
    std::lock_guard lock(tableMutex);
    auto it = table.find(keyText);
    if (it == table.end()) it = table.emplace(keyText, std::make_unique<std::mutex>()).first;
    return *it->second;
}

std::string TempPath(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned long> sequence{0};
    std::string temp = name;
    temp.append(kTempMarker)
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(sequence.fetch_add(1) + 1));
    return folder.empty() ? temp : Path::Combine(folder, temp);
}

// Removes "<name>.tmp-<pid>-<n>" files whose writer process no longer exists. Files of this
// process and of live processes are left alone: they may be writes in progress.
void RemoveStaleTemps(const std::string& folder, const std::string& name) {
    const std::string dirPath = folder.empty() ? "." : folder;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(dirPath.c_str()), &::closedir);
    if (!dir) return;
    const std::string prefix = name + std::string(kTempMarker);
    const pid_t self = ::getpid();
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view entryName(entry->d_name);
        if (!entryName.starts_with(prefix)) continue;
        const std::string_view rest = entryName.substr(prefix.size());
        long pid = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (ec != std::errc() || end == rest.data() || *end != '-' || pid <= 0) continue;
        if (static_cast<pid_t>(pid) == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.emplace_back(entryName);
    }
    for (const std::string& s : stale) {
        const std::string full = folder.empty() ? s : Path::Combine(folder, s);
        ::unlink(full.c_str());
    }
}

bool FlushFolder(const std::string& folder, std::string& error) {
    const std::string dirPath = folder.empty() ? "." : folder;
    const int fd = ::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open folder to flush it: " + OsReason(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = "cannot flush folder: " + OsReason(errno);
    ::close(fd);
    return ok;
}

// Writes `data` to a new file and flushes it. Removes the file again on failure.
bool WriteFlushedFile(const std::string& path, std::string_view data, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create temporary file '" + path + "': " + OsReason(errno);
        return false;
    }
    std::string reason;
    bool ok = WriteFully(fd, data, reason);
    if (ok && ::fsync(fd) != 0) {
        reason = OsReason(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        reason = OsReason(errno);
        ok = false;
    }
    if (!ok) {
        error = "cannot write temporary file '" + path + "': " + reason;
        ::unlink(path.c_str());
    }
    return ok;
}

bool CopyFileContents(const std::string& from, const std::string& to, std::string& error) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = OsReason(errno);
        return false;
    }
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = OsReason(errno);
            ::close(in);
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(in);
    return WriteFlushedFile(to, data, error);
}

}  // namespace

bool LinkOrCopyReport(const std::string& from, const std::string& to, std::string& error) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    const int err = errno;
    // Some file systems (FAT-style external storage) have no hard links: copy instead.
    if (err == EPERM || err == EXDEV || err == EMLINK || err == ENOTSUP || err == ENOSYS)
        return CopyFileContents(from, to, error);
    error = OsReason(err);
    return false;
}

namespace {

// Keeps the current target as "<path>.bak". The new backup is first made under a temporary name
// and renamed into place, so the backup file is always one whole earlier version.
void KeepBackup(const std::string& path, const std::string& folder, const std::string& name) {
    const std::string temp = TempPath(folder, name);
    std::string error;
    bool made = LinkOrCopyReport(path, temp, error);
    const std::string backup = File::BackupPath(path);
    if (made && ::rename(temp.c_str(), backup.c_str()) != 0) {
        error = OsReason(errno);
        made = false;
    }
    // rename() does nothing when both names already are the same file (a writer killed between
    // backup and replace), so the temporary link may still be there.
    ::unlink(temp.c_str());
    if (!made) {
        Log::Warning("File::AtomicWrite: '" + path + "': could not keep the previous version as '" + backup +
                     "': " + error);
    }
}

}  // namespace

bool AtomicWriteReport(std::string_view pathView, std::string_view text, std::string& error, bool keepBackup) {
    const std::string path(pathView);
    const std::string name = Path::FileName(path);
    if (name.empty() || name == "." || name == "..") {
        error = "not a file name";
        return false;
    }
    const std::string folder = Path::Parent(path);

    std::lock_guard lock(LockFor(path));
    RemoveStaleTemps(folder, name);

    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = OsReason(EISDIR);
        return false;
    }
    const std::string temp = TempPath(folder, name);
    if (!WriteFlushedFile(temp, text, error)) return false;

    if (keepBackup && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) KeepBackup(path, folder, name);

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace the file: " + OsReason(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is in place; a failed folder flush only weakens crash safety.
    std::string flushError;
    if (!FlushFolder(folder, flushError)) Log::Warning("File::AtomicWrite: '" + path + "': " + flushError);
    return true;
}

}  // namespace engine::platform::internal
