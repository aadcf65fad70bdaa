#include "engine/platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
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
    return std::filesystem::exists(std::filesystem::path(path), ec);
}

bool ReadAllBytes(std::string_view path, std::vector<std::uint8_t>& out) {
    out.clear();
    const std::string p(path);
    Descriptor fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        LogFailure("Read", path, internal::OsReason(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            LogFailure("Read", path, internal::OsReason(EISDIR));
            return false;
        }
        if (info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.clear();
            LogFailure("Read", path, internal::OsReason(err));
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return true;
}

bool ReadAllText(std::string_view path, std::string& out) {
    out.clear();
    std::vector<std::uint8_t> bytes;
    if (!ReadAllBytes(path, bytes)) return false;
    DecodedText decoded = DecodeText(bytes);
    if (decoded.replaced > 0) {
        LogFailure("ReadText", path,
                   std::to_string(decoded.replaced) + " malformed character(s) replaced with U+FFFD");
    }
    out = std::move(decoded.utf8);
    return true;
}

bool WriteAllText(std::string_view path, std::string_view text) {
    const std::string p(path);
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
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
        LogFailure("Delete", path, internal::OsReason(errno));
        return false;
    }
    return true;
}

std::string BackupPath(std::string_view path) {
    return std::string(path) + ".bak";
}

bool AtomicWrite(std::string_view path, std::string_view text) {
    std::string error;
    if (internal::AtomicWriteReport(path, text, error)) return true;
    LogFailure("AtomicWrite", path, error);
    return false;
}

}  // namespace File

}  // namespace engine::platform
