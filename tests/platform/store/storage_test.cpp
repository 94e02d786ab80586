/*
 * Checks which store the static Storage calls reach as worlds come and go. A store set while no
 * world exists waits for the next world; otherwise it replaces that of the current world, the
 * newest one alive. Both tests need to start with no world alive.
 */
#include "platform/store/storage.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.hpp"
#include "platform/store/memory_store.hpp"

namespace engine {
namespace {

TEST(Storage, EachWorldHasItsOwnStoreAndOneInstalledBeforeAnyWorldGoesToTheNext) {
    auto early = std::make_unique<MemoryStore>();
    // Ownership moves away on the next line; this pointer is kept only to compare addresses and is
    // never dereferenced.
    SettingsStore* installedEarly = early.get();
    Storage::SetStore(std::move(early));
    {
        World first;
        EXPECT_EQ(&Storage::store(), installedEarly);
        Storage::store().SetInt("level", 4);
        {
            World second;
            EXPECT_NE(&Storage::store(), installedEarly) << "the current world is the newer one";
            EXPECT_FALSE(Storage::store().HasKey("level"));
            Storage::SetStore(std::make_unique<MemoryStore>());
            Storage::store().SetInt("level", 7);
            // The older world is reached by naming it, and still holds 4 although the current
            // world's store was replaced and set to 7.
            EXPECT_EQ(Storage::store(first).GetInt("level", 0), 4);
        }
        // Ending the inner scope destroys the second world, which makes the first one current
        // again.
        EXPECT_EQ(&Storage::store(), installedEarly);
        Storage::SetStore(nullptr);
        EXPECT_NE(&Storage::store(), installedEarly);
        EXPECT_FALSE(Storage::store().HasKey("level")) << "nullptr puts a fresh memory store in";
    }
    World later;
    EXPECT_FALSE(Storage::store().HasKey("level")) << "nothing is left over from the worlds before";
}

TEST(Storage, AStoreWithdrawnBeforeAnyWorldIsMadeReachesNone) {
    auto early = std::make_unique<MemoryStore>();
    early->SetInt("money", 90);
    Storage::SetStore(std::move(early));
    Storage::SetStore(nullptr);
    World world;
    EXPECT_FALSE(Storage::store().HasKey("money"));
}

}  // namespace
}  // namespace engine
