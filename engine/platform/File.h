#pragma once
// Whole-file reads and writes. Every failure logs an error naming the path and the OS reason
// and returns false (outputs are left empty); nothing here throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputLimits.h"

namespace engine::platform::File {

// True when anything (file, folder, link target) exists at the path.
bool Exists(std::string_view path);

// Reads stay bounded: only regular files are read (a FIFO, a device or a link to one is refused
// without blocking), and never more than kMaxReadBytes.
using platform::kMaxReadBytes;

enum class ReadStatus {
    Ok,
    Missing,     // nothing at the path
    NotRegular,  // a folder, FIFO, socket or device
    TooLarge,    // more than the byte limit
    Failed,      // the OS refused or failed the read (permissions, I/O error)
};
const char* Describe(ReadStatus status);

bool ReadAllBytes(std::string_view path, std::vector<std::uint8_t>& out);

// Reads a text file as UTF-8. A UTF-8 byte-order mark is dropped; UTF-16 and UTF-32 files with a
// mark are converted. Malformed sequences become U+FFFD and are logged, but the read succeeds.
bool ReadAllText(std::string_view path, std::string& out);

// ReadAllText that says why it failed; a missing file is not logged, the other failures are.
ReadStatus ReadTextFile(std::string_view path, std::string& out, std::uint64_t maxBytes = kMaxReadBytes);

// Writes UTF-8 without a byte-order mark, replacing any existing file in place. The parent folder
// must exist. Use AtomicWrite for anything that must never be seen half written.
bool WriteAllText(std::string_view path, std::string_view text);

// Creates the folder and any missing parents. An existing folder is success.
bool CreateDirectory(std::string_view path);

// Removes a file. A file that is already missing is success.
bool DeleteFile(std::string_view path);

// Replaces the file so that readers, and the disk after a crash or kill at any moment, see either
// the whole previous content or the whole new one:
//   1. the text goes to "<name>.tmp-<pid>-<n>" in the same folder and is flushed to disk;
//   2. the previous file, if any, is kept as "<path>.bak" (hard link, or a flushed copy where
//      links are not supported), itself swapped in atomically so it is always a whole version;
//   3. the temporary file is renamed over the target and the folder entry is flushed.
// Temporary files left by a killed writer never carry the target's name; they are removed by a
// later AtomicWrite of the same file once their writing process is gone.
bool AtomicWrite(std::string_view path, std::string_view text);

// AtomicWrite that leaves "<path>.bak" as it is: for putting a backup back in place, where the
// file being replaced is damaged and must not become the backup.
bool AtomicReplace(std::string_view path, std::string_view text);

// A name next to `path` that nothing uses yet, for keeping a copy of a file aside:
// "<path>.<tag>-<YYYYMMDD-HHMMSS>", with "-2", "-3", ... when taken.
std::string FreshAsideName(std::string_view path, std::string_view tag);

// Gives the file a second name `to` (a hard link, or a flushed copy where the file system has no
// links), leaving it in place. `to` must not exist.
bool LinkOrCopy(std::string_view from, std::string_view to);

// The name AtomicWrite keeps the previous version under.
std::string BackupPath(std::string_view path);

}  // namespace engine::platform::File
