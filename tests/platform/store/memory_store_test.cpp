/*
 * Checks the store that keeps its values in memory: reads fall back to the caller's default, and a
 * save takes a snapshot that tests can inspect apart from the current values.
 */
#include "platform/store/memory_store.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryStoreTest, AbsentKeysReadAsTheirDefault) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(store.GetInt("money", 0), 0);
    EXPECT_FALSE(store.HasKey("level"));
}

TEST(MemoryStoreTest, SetValueWinsOverDefaultAndLastSetWins) {
    MemoryStore store;
    store.SetInt("level", 4);
    store.SetInt("level", 5);
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 1), 5);
}

TEST(MemoryStoreTest, SaveCountAndSavedValuesShowWhatWasSaved) {
    MemoryStore store;
    store.SetInt("money", 600);
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_EQ(store.SavedInt("money", 0), 0);
    EXPECT_TRUE(store.Save());
    // Setting 900 after the save separates the two views: SavedInt stays at 600, the value when
    // Save ran, while GetInt gives 900 at once.
    store.SetInt("money", 900);
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.SavedInt("money", 0), 600);
    EXPECT_EQ(store.GetInt("money", 0), 900);
}

TEST(MemoryStoreTest, InvalidKeyIsLoggedAndIgnored) {
    MemoryStore store;
    Log::StartCapture();
    store.SetInt("sound on", 1);
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_FALSE(store.HasKey("sound on"));
    // ASSERT guards the access to lines[0] below. One line is expected, naming the refused key in
    // quotes.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"sound on\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
