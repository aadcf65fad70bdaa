/*
 * Checks reading, writing, deleting and folder creation against a real temporary folder. Writes
 * store the exact bytes they are given, whereas text reads detect a byte order mark and convert to
 * UTF-8, so the tests write raw bytes and compare the decoded text. Failures must return false or
 * a status, empty the output and log the path, and the captured log is checked along with the
 * result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/File.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace File = engine::platform::File;
using engine::LogLevel;
using Bytes = std::vector<std::uint8_t>;

class FileTest : public platform_tests::TempFolderTest {
protected:
    // The bytes travel as a string built from a range, so zero bytes inside UTF-16 and UTF-32
    // content are kept. A failed ASSERT here leaves only this helper, not the calling test.
    void WriteBytes(const std::string& path, const Bytes& bytes) {
        ASSERT_TRUE(File::WriteAllText(path, std::string(bytes.begin(), bytes.end())));
    }
};

TEST_F(FileTest, TextRoundTripsAsUtf8WithoutByteOrderMark) {
    // Holds two-byte and three-byte characters and both line ending styles, so a conversion of
    // encoding or of line ends would show up in the byte comparison.
    const std::string text = "Caf\xC3\xA9 \xE2\x82\xAC 5\nline two\r\n";
    ASSERT_TRUE(File::WriteAllText(In("menu.txt"), text));
    Bytes raw;
    ASSERT_TRUE(File::ReadAllBytes(In("menu.txt"), raw));
    EXPECT_EQ(std::string(raw.begin(), raw.end()), text);  // exact bytes, no mark added
    std::string read;
    ASSERT_TRUE(File::ReadAllText(In("menu.txt"), read));
    EXPECT_EQ(read, text);

    ASSERT_TRUE(File::WriteAllText(In("menu.txt"), "short"));  // replaces, does not keep a tail
    ASSERT_TRUE(File::ReadAllText(In("menu.txt"), read));
    EXPECT_EQ(read, "short");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FileTest, ByteOrderMarksAreDetectedAndConvertedToUtf8) {
    // "é€😀": U+00E9, U+20AC and U+1F600 (a surrogate pair in UTF-16).
    const std::string expected = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        Bytes bytes;
        std::string text;
        size_t errors;
    };
    // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, FF FE, so the longer
    // mark has to be tried first. In UTF-16 the last character is the pair D83D DE00: 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. Broken input still reads successfully, with U+FFFD (EF BF
    // BD) for the bad unit and one error logged: a single byte left at the end, a high surrogate
    // followed by "A", or 0x110000, one past the last code point 0x10FFFF.
    const std::vector<Case> cases = {
        {"utf8 no mark", {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}, expected, 0},
        {"utf8 mark", {0xEF, 0xBB, 0xBF, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}, expected, 0},
        {"utf16 le", {0xFF, 0xFE, 0xE9, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}, expected, 0},
        {"utf16 be", {0xFE, 0xFF, 0x00, 0xE9, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00}, expected, 0},
        {"utf32 le",
         {0xFF, 0xFE, 0x00, 0x00, 0xE9, 0, 0, 0, 0xAC, 0x20, 0, 0, 0x00, 0xF6, 0x01, 0x00},
         expected,
         0},
        {"utf32 be",
         {0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, 0xE9, 0, 0, 0x20, 0xAC, 0x00, 0x01, 0xF6, 0x00},
         expected,
         0},
        {"utf8 mark only", {0xEF, 0xBB, 0xBF}, "", 0},
        {"empty file", {}, "", 0},
        {"utf16 le odd tail", {0xFF, 0xFE, 0x41, 0x00, 0x42}, "A\xEF\xBF\xBD", 1},
        {"utf16 be lone surrogate",
         {0xFE, 0xFF, 0xD8, 0x3D, 0x00, 0x41},
         "\xEF\xBF\xBD"
         "A",
         1},
        {"utf32 be out of range", {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x11, 0x00, 0x00}, "\xEF\xBF\xBD", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture spans the whole test, so it is cleared to count the errors of this case
        // alone.
        log.Sink().Clear();
        WriteBytes(In("text.txt"), c.bytes);
        // The old text must vanish even when the file decodes to nothing, as in the two cases with
        // empty results.
        std::string read = "stale";
        ASSERT_TRUE(File::ReadAllText(In("text.txt"), read));
        EXPECT_EQ(read, c.text);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

TEST_F(FileTest, ReadingAMissingFileFailsWithPathAndReason) {
    std::string text = "stale";
    EXPECT_FALSE(File::ReadAllText(In("nope.txt"), text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("nope.txt")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such file or directory"));

    Bytes bytes{1, 2, 3};
    EXPECT_FALSE(File::ReadAllBytes(dir, bytes));  // a folder is not a file
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Is a directory"));
}

TEST_F(FileTest, WritingIntoAMissingFolderFailsAndLogs) {
    EXPECT_FALSE(File::WriteAllText(In("missing/f.txt"), "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("missing/f.txt")));
    // Writing does not create the parent folder on the way.
    EXPECT_FALSE(File::Exists(In("missing")));
}

TEST_F(FileTest, DeleteFileTreatsAMissingFileAsDone) {
    ASSERT_TRUE(File::WriteAllText(In("a.txt"), "x"));
    EXPECT_TRUE(File::Exists(In("a.txt")));
    EXPECT_TRUE(File::DeleteFile(In("a.txt")));
    EXPECT_FALSE(File::Exists(In("a.txt")));
    // The second delete finds nothing and still succeeds, so callers need not check for existence
    // first.
    EXPECT_TRUE(File::DeleteFile(In("a.txt")));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    ASSERT_TRUE(File::CreateDirectory(In("sub")));
    EXPECT_FALSE(File::DeleteFile(In("sub")));  // not a file: refused, logged
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("sub")));
}

TEST_F(FileTest, CreateDirectoryMakesParentsAndAcceptsExistingFolders) {
    EXPECT_TRUE(File::CreateDirectory(In("a/b/c")));
    EXPECT_TRUE(File::Exists(In("a/b/c")));
    EXPECT_TRUE(File::CreateDirectory(In("a/b/c")));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    ASSERT_TRUE(File::WriteAllText(In("file"), "x"));
    EXPECT_FALSE(File::CreateDirectory(In("file")));
    // A regular file blocks creation both at the path itself and as a parent, and each attempt
    // logs one error.
    EXPECT_FALSE(File::CreateDirectory(In("file/sub")));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace

namespace {

class FileReadLimitTest : public platform_tests::TempFolderTest {};

// Reads never block on a FIFO and never run on without end: only regular files within the limit.
TEST_F(FileReadLimitTest, OnlyRegularFilesWithinTheLimitAreRead) {
    ASSERT_TRUE(File::WriteAllText(In("small"), "0123456789"));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // careless read would hang the test.
    ASSERT_EQ(::mkfifo(In("fifo").c_str(), 0644), 0);
    // Reading /dev/zero never reaches an end, so its size cannot be found by reading until the
    // end.
    std::filesystem::create_symlink("/dev/zero", In("zero"));
    std::filesystem::create_directory(In("folder"));
    ASSERT_TRUE(File::WriteAllText(In("blocker"), "a file"));
    struct Case {
        const char* name;
        std::uint64_t limit;
        File::ReadStatus status;
    };
    // The file "small" has ten bytes: a limit of 10 accepts it and 9 refuses it, so the limit is
    // inclusive. A path that runs through a regular file, such as "blocker/inside", counts as
    // missing and not as an error.
    for (const Case c : {Case{"small", 10, File::ReadStatus::Ok}, Case{"small", 9, File::ReadStatus::TooLarge},
                         Case{"missing", 10, File::ReadStatus::Missing},
                         Case{"blocker/inside", 10, File::ReadStatus::Missing},
                         Case{"fifo", 10, File::ReadStatus::NotRegular}, Case{"zero", 10, File::ReadStatus::NotRegular},
                         Case{"folder", 10, File::ReadStatus::NotRegular}}) {
        SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
        log.Sink().Clear();
        std::string text = "left over";
        EXPECT_EQ(File::ReadTextFile(In(c.name), text, c.limit), c.status);
        EXPECT_EQ(text, c.status == File::ReadStatus::Ok ? "0123456789" : "");
        // Missing files are for the caller to judge; every other failure is logged with the path.
        EXPECT_EQ(log.Contains(LogLevel::Error, In(c.name)),
                  c.status != File::ReadStatus::Ok && c.status != File::ReadStatus::Missing);
    }
    // The plain read functions take no limit here but must refuse the same special files instead
    // of hanging.
    std::string text;
    EXPECT_FALSE(File::ReadAllText(In("fifo"), text));
    Bytes bytes;
    EXPECT_FALSE(File::ReadAllBytes(In("zero"), bytes));
}

}  // namespace
