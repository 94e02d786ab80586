/*
 * Runs ReadBoundedFile over a temporary folder of files, links and special files, plus two system
 * paths, and checks SizeText on three byte counts. Each row gives a path, the expected status and
 * one string, which is compared with the text when the status is Read and with the reason
 * otherwise. A Missing path therefore has to leave the reason empty.
 */
#include "platform/files/bounded_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(BoundedFile, ReadsOnlyASmallRegularFileAndNeverBlocks) {
    const TempFolder folder("bounded-file");
    const fs::path& dir = folder.path();
    std::ofstream(dir / "four") << "abcd";
    std::ofstream(dir / "five") << "abcde";
    std::ofstream(dir / "empty");
    fs::create_symlink(dir / "four", dir / "link-to-four");
    fs::create_symlink("/dev/urandom", dir / "link-to-urandom");
    // Nothing opens this FIFO for writing, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    // The link points at itself, so following it can never reach a file.
    fs::create_symlink(dir / "loop", dir / "loop");

    using Status = BoundedRead::Status;
    const struct {
        fs::path path;
        Status status;
        std::string textOrReason;
    } cases[] = {
        {dir / "four", Status::Read, "abcd"},
        {dir / "empty", Status::Read, ""},
        {dir / "link-to-four", Status::Read, "abcd"},
        {dir / "five", Status::Refused, "is larger than 4 bytes"},
        {dir / "missing", Status::Missing, ""},
        {dir / "four" / "below-a-file", Status::Missing, ""},
        {dir / "fifo", Status::Refused, "is a FIFO, not a regular file"},
        {dir / "folder", Status::Refused, "is a folder, not a regular file"},
        {"/dev/zero", Status::Refused, "is a character device, not a regular file"},
        {dir / "link-to-urandom", Status::Refused, "is a character device, not a regular file"},
        {dir / "loop", Status::Refused, "is a loop of links"},
        // A regular file that fails with an I/O error as it is read, even for root.
        {"/proc/self/mem", Status::Unreadable, "cannot read it: Input/output error"},
    };
    // The limit is inclusive: with 4 bytes allowed, "four" is read whole and "five" is refused.
    for (const auto& c : cases) {
        const BoundedRead read = ReadBoundedFile(c.path, 4);
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_EQ(c.status == Status::Read ? read.text : read.reason, c.textOrReason) << c.path;
    }
}

TEST(BoundedFile, SizeTextUsesTheLargestWholeUnit) {
    EXPECT_EQ(SizeText(64 << 10), "64 KB");
    EXPECT_EQ(SizeText(4 << 20), "4 MB");
    // 1536 bytes is one and a half KB, not a whole number of them, so the text falls back to
    // bytes.
    EXPECT_EQ(SizeText(1536), "1536 bytes");
}

}  // namespace
}  // namespace engine
