/*
 * Reads, writes, links and names files, turning system errors into a result and a log line. The
 * reading functions all go through ReadBytes, which applies the size limit; the text ones add
 * decoding in ReadText and differ in whether a missing file is logged. WriteAllText overwrites in
 * place, while AtomicWrite and AtomicReplace hand over to internal::AtomicWriteReport, which the
 * background writer also calls. Lower layers pass the reason for a failure up as text, and a
 * function above them logs it with the operation and the path.
 */
#include "engine/platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/TextEncoding.h"
#include "engine/platform/internal/FileOps.h"

namespace engine::platform {

namespace internal {

std::string OsReason(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

bool WriteFully(int fd, std::string_view data, std::string& error) {
    size_t written = 0;
    while (written < data.size()) {
        // write() may take fewer bytes than asked: if it accepts 10 of 25, the next call starts at
        // offset 10 with 15 left. Empty data makes no call and succeeds.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            error = OsReason(errno);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace internal

namespace File {

namespace {

void LogFailure(std::string_view operation, std::string_view path, std::string_view reason) {
    std::string text;
    text.reserve(operation.size() + path.size() + reason.size() + 24);
    text.append("File::").append(operation).append(": '").append(path).append("': ").append(reason);
    Log::Error(text);
}

// Owns a file descriptor and closes it at the end of the scope, so early returns need no clean-up.
// A negative number means there is nothing to close, which lets the result of a failed open be
// passed in. Copying is deleted because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now so a failing close (late write-back error) is seen by the caller.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails: Linux has released the number by then, and a second close
        // could hit a file another thread has just opened.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

}  // namespace

bool Exists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error-code form does not throw. A lookup that fails, for example for lack of permission
    // on a parent folder, also gives false.
    return std::filesystem::exists(std::filesystem::path(path), ec);
}

namespace {

// Reads a whole regular file of at most `maxBytes`. `error` says why it failed.
ReadStatus ReadBytes(std::string_view path, std::vector<std::uint8_t>& out, std::uint64_t maxBytes,
                     std::string& error) {
    out.clear();
    const std::string p(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    Descriptor fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        // Saved first because building the message may change errno, and the status returned below
        // depends on it.
        const int err = errno;
        error = internal::OsReason(err);
        // ENOTDIR: a file stands where a folder of the path should be, so nothing is there.
        return err == ENOENT || err == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) {
        error = internal::OsReason(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? internal::OsReason(EISDIR) : "not a regular file";
        return ReadStatus::NotRegular;
    }
    const auto tooLarge = [&] {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return ReadStatus::TooLarge;
    };
    // A file of exactly maxBytes is accepted. The test comes before the reserve so that memory is
    // never set aside for a file over the limit.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge();
    out.reserve(static_cast<size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = internal::OsReason(errno);
            out.clear();
            return ReadStatus::Failed;
        }
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            // Partial content is dropped so the caller does not take it for the whole file: with a
            // limit of 100 and 90 bytes held, a read of 20 more ends here.
            out.clear();
            return tooLarge();
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return ReadStatus::Ok;
}

ReadStatus ReadText(std::string_view path, std::string& out, std::uint64_t maxBytes, bool logMissing) {
    // Cleared up front so a failed read leaves an empty string and not the caller's earlier
    // content.
    out.clear();
    std::vector<std::uint8_t> bytes;
    std::string error;
    const ReadStatus status = ReadBytes(path, bytes, maxBytes, error);
    if (status != ReadStatus::Ok) {
        if (status != ReadStatus::Missing || logMissing) LogFailure("Read", path, error);
        return status;
    }
    DecodedText decoded = DecodeText(bytes);
    // Malformed text is logged but does not fail the read: the status stays Ok and the repaired
    // text is handed out.
    if (decoded.replaced > 0) {
        LogFailure("ReadText", path,
                   std::to_string(decoded.replaced) + " malformed character(s) replaced with U+FFFD");
    }
    out = std::move(decoded.utf8);
    return ReadStatus::Ok;
}

}  // namespace

const char* Describe(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return "read";
        case ReadStatus::Missing: return "missing";
        case ReadStatus::NotRegular: return "not a regular file";
        case ReadStatus::TooLarge: return "too large";
        case ReadStatus::Failed: return "unreadable";
    }
    return "unreadable";
}

bool ReadAllBytes(std::string_view path, std::vector<std::uint8_t>& out) {
    std::string error;
    if (ReadBytes(path, out, kMaxReadBytes, error) == ReadStatus::Ok) return true;
    LogFailure("Read", path, error);
    return false;
}

bool ReadAllText(std::string_view path, std::string& out) {
    return ReadText(path, out, kMaxReadBytes, /*logMissing=*/true) == ReadStatus::Ok;
}

ReadStatus ReadTextFile(std::string_view path, std::string& out, std::uint64_t maxBytes) {
    return ReadText(path, out, maxBytes, /*logMissing=*/false);
}

bool WriteAllText(std::string_view path, std::string_view text) {
    const std::string p(path);
    // O_TRUNC empties the file before the new text goes in, so a write that fails part-way leaves
    // it short. Use AtomicWrite or AtomicReplace where the old content must survive a failure.
    Descriptor fd(::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        LogFailure("Write", path, internal::OsReason(errno));
        return false;
    }
    std::string error;
    if (!internal::WriteFully(fd.Get(), text, error)) {
        LogFailure("Write", path, error);
        return false;
    }
    if (fd.Close() != 0) {
        LogFailure("Write", path, internal::OsReason(errno));
        return false;
    }
    return true;
}

bool CreateDirectory(std::string_view path) {
    if (path.empty()) {
        LogFailure("CreateDirectory", path, "empty path");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path p(path);
    std::filesystem::create_directories(p, ec);
    // The return value of create_directories is no guide, as it is false for a folder that already
    // exists; only `ec` marks a failure.
    if (ec) {
        LogFailure("CreateDirectory", path, ec.message());
        return false;
    }
    // create_directories succeeds quietly when a *file* already has that name.
    if (!std::filesystem::is_directory(p, ec)) {
        LogFailure("CreateDirectory", path, internal::OsReason(ENOTDIR));
        return false;
    }
    return true;
}

bool DeleteFile(std::string_view path) {
    const std::string p(path);
    // A file that is already gone counts as deleted, so the call can be repeated.
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
        LogFailure("Delete", path, internal::OsReason(errno));
        return false;
    }
    return true;
}

bool LinkOrCopy(std::string_view from, std::string_view to) {
    std::string error;
    // When a hard link is made, both names refer to one file: a later in-place write through
    // either shows in both, while renaming another file over one leaves the other alone.
    if (internal::LinkOrCopyReport(std::string(from), std::string(to), error)) return true;
    LogFailure("LinkOrCopy", from, error);
    return false;
}

std::string FreshAsideName(std::string_view path, std::string_view tag) {
    // The format below yields 15 characters and a terminator. "unknown" stays in place if the
    // local time cannot be worked out.
    char stamp[32] = "unknown";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base(path);
    base.append(".").append(tag).append("-").append(stamp);
    // For "save.json" and the tag "bad" the first candidate is "save.json.bad-<stamp>", then the
    // same with "-2", "-3" and so on while the name is taken. The name is only looked up; no file
    // is created to hold it.
    std::string name = base;
    std::error_code ec;
    // A dangling link counts as taken too: renaming over it would lose it.
    for (int n = 2; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found && n < 100000; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

std::string BackupPath(std::string_view path) {
    // Appended to the full name, so "save.json" gives "save.json.bak". KeepBackup renames the
    // previous version to this name.
    return std::string(path) + ".bak";
}

bool AtomicWrite(std::string_view path, std::string_view text) {
    std::string error;
    if (internal::AtomicWriteReport(path, text, error)) return true;
    LogFailure("AtomicWrite", path, error);
    return false;
}

bool AtomicReplace(std::string_view path, std::string_view text) {
    std::string error;
    // Without the backup step an existing ".bak" file stays as it was.
    if (internal::AtomicWriteReport(path, text, error, /*keepBackup=*/false)) return true;
    LogFailure("AtomicReplace", path, error);
    return false;
}

}  // namespace File

}  // namespace engine::platform
