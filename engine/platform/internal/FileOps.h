#pragma once
// Shared by the platform .cpp files only: file operations that report their failure as text
// instead of logging, so callers can log once or hand the reason to an async task.

#include <string>
#include <string_view>

namespace engine::platform::internal {

// "No such file or directory" and the like, for an errno value.
std::string OsReason(int errorNumber);

// Writes every byte to an open descriptor, retrying on EINTR and short writes.
bool WriteFully(int fd, std::string_view data, std::string& error);

// A second name for the file (a hard link), or a flushed copy where links are not supported.
bool LinkOrCopyReport(const std::string& from, const std::string& to, std::string& error);

// `keepBackup`: keep the file being replaced as "<path>.bak" first.
bool AtomicWriteReport(std::string_view path, std::string_view text, std::string& error, bool keepBackup = true);

}  // namespace engine::platform::internal
