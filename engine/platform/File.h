#pragma once
// Whole-file reads and writes. Every failure logs an error naming the path and the OS reason
// and returns false (outputs are left empty); nothing here throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform::File {

// True when anything (file, folder, link target) exists at the path.
bool Exists(std::string_view path);

bool ReadAllBytes(std::string_view path, std::vector<std::uint8_t>& out);

// Reads a text file as UTF-8. A UTF-8 byte-order mark is dropped; UTF-16 and UTF-32 files with a
// mark are converted. Malformed sequences become U+FFFD and are logged, but the read succeeds.
bool ReadAllText(std::string_view path, std::string& out);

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

// The name AtomicWrite keeps the previous version under.
std::string BackupPath(std::string_view path);

}  // namespace engine::platform::File
