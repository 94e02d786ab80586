/*
 * Writes tiny images through WritePng and checks both outcomes: a PNG signature on disk, or a
 * false return with one log line giving path and reason.
 */
#include "platform/render/png_writer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

// Two opaque RGBA pixels, red then blue: 2 x 1 x 4 = 8 bytes.
const std::vector<std::uint8_t> kTwoPixels = {255, 0, 0, 255, 0, 0, 255, 255};

TEST(PngWriter, WritesAPngFile) {
    const TempFolder folder("png-writer");
    const std::string path = (folder.path() / "two.png").string();
    ASSERT_TRUE(WritePng(path, 2, 1, kTwoPixels));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A shorter file makes substr return fewer bytes, so the comparison fails without throwing.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// stb's own writing never looked at whether the bytes landed: a shot to a full disk said it was written.
TEST(PngWriter, AFileThatTakesNoBytesIsAFailureNamingIt) {
    const TempFolder folder("png-writer-fail");
    // The device opens but refuses the bytes, while the missing folder already fails at opening,
    // so both stages are covered.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/dev/full", "No space left on device"},
        {(folder.path() / "no-folder" / "x.png").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        Log::StartCapture();
        EXPECT_FALSE(WritePng(c.path, 2, 1, kTwoPixels)) << c.path;
        const std::vector<std::string> lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find("cannot write " + c.path + ": " + c.reason), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace engine
