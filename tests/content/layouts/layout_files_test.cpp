/*
 * Checks the level files that ship with the game and how the loader treats a folder given in their
 * place. With no folder, LoadLayout and ReadLayoutFile use the built-in copies; with one, they
 * read from it and report its faults. The folder tests build a small directory under the system's
 * temporary path, load from it and remove it again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/layouts/embedded_resources.hpp"
#include "content/layouts/layout.hpp"
#include "content/layouts/stage.hpp"

namespace content {
namespace {

class ShippedLayout : public testing::TestWithParam<int> {};

// The test parameter is the level number. Besides parsing, the layout must have a name and some
// decoration, which the parser itself lets a file leave out, and the hint must be there for level
// 1 and absent elsewhere.
TEST_P(ShippedLayout, LoadsAndFitsTheRules) {
    const int number = GetParam();
    LayoutError error;
    const auto layout = LoadLayout(number, std::nullopt, error);
    ASSERT_TRUE(layout) << error.Message();
    EXPECT_FALSE(layout->name.empty());
    EXPECT_GE(layout->buildSpots.size(), static_cast<std::size_t>(kMinBuildSpots));
    EXPECT_LE(layout->buildSpots.size(), static_cast<std::size_t>(kMaxBuildSpots));
    EXPECT_EQ(layout->hint.has_value(), number == 1);
    EXPECT_FALSE(layout->decoration.empty());
}

// Compares what ReadLayoutFile returns rather than parsed layouts, so a file edited without
// renewing the built-in copy fails here even if the change has no effect on play.
TEST_P(ShippedLayout, BuiltInCopyMatchesTheResourceFolder) {
    const int number = GetParam();
    LayoutError error;
    const auto builtIn = ReadLayoutFile(number, std::nullopt, error);
    ASSERT_TRUE(builtIn) << error.Message();
    const auto fromFolder = ReadLayoutFile(number, std::filesystem::path(HUEWARD_RESOURCES_DIR), error);
    ASSERT_TRUE(fromFolder) << error.Message();
    EXPECT_EQ(*builtIn, *fromFolder);
}

// testing::Range leaves out its end, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllFive, ShippedLayout, testing::Range(1, kLayoutCount + 1));

TEST(ShippedLayouts, AreDistinct) {
    // Starting b at a + 1 visits each pair once and never compares a layout with itself.
    for (int a = 1; a <= kLayoutCount; ++a)
        for (int b = a + 1; b <= kLayoutCount; ++b) {
            LayoutError error;
            const auto first = LoadLayout(a, std::nullopt, error);
            const auto second = LoadLayout(b, std::nullopt, error);
            ASSERT_TRUE(first && second);
            EXPECT_NE(first->pathPoints, second->pathPoints) << a << " and " << b;
            EXPECT_NE(first->buildSpots, second->buildSpots) << a << " and " << b;
        }
}

TEST(EmbeddedResources, ListTheLevelFiles) {
    const auto paths = EmbeddedResourcePaths();
    for (int number = 1; number <= kLayoutCount; ++number)
        EXPECT_NE(std::find(paths.begin(), paths.end(), LayoutFileName(number)), paths.end()) << number;
    EXPECT_FALSE(EmbeddedResource("levels/level-99.json"));
}

TEST(LayoutFiles, MissingFileInAFolderIsReported) {
    const auto folder = std::filesystem::temp_directory_path() / "hueward-layout-missing";
    std::filesystem::create_directories(folder);
    LayoutError error;
    // The folder exists but holds no level file. The load must fail and not fall back to the
    // built-in copy, or a mistyped folder would go unnoticed.
    EXPECT_FALSE(LoadLayout(4, folder, error));
    EXPECT_EQ(error.file, "levels/level-4.json");
    EXPECT_NE(error.reason.find("cannot be read"), std::string::npos) << error.Message();
    std::filesystem::remove_all(folder);
}

TEST(LayoutFiles, AFolderCopyThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const auto folder = std::filesystem::temp_directory_path() / "hueward-layout-fifo";
    std::filesystem::create_directories(folder / "levels");
    const auto fifo = folder / "levels" / "level-2.json";
    // Opening a FIFO for reading blocks until a writer appears, so a loader that opened it blindly
    // would hang this test. mkfifo also fails on a path that exists, which is why the folder is
    // removed at the end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LayoutError error;
    EXPECT_FALSE(LoadLayout(2, folder, error));
    EXPECT_EQ(error.Message(), "levels/level-2.json: cannot be read from " + fifo.string() +
                                   ": is a FIFO, not a regular file");
    std::filesystem::remove_all(folder);
}

TEST(LayoutFiles, FolderCopyIsParsedWithItsFaults) {
    const auto folder = std::filesystem::temp_directory_path() / "hueward-layout-bad";
    std::filesystem::create_directories(folder / "levels");
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before LoadLayout reads it.
    std::ofstream(folder / "levels" / "level-2.json") << "{\"path\": 3}";
    LayoutError error;
    EXPECT_FALSE(LoadLayout(2, folder, error));
    EXPECT_EQ(error.Message(), "levels/level-2.json:1: /path: expected an object");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content
