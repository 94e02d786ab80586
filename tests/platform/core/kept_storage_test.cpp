#include "platform/core/kept_storage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/spare_buffers.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

TEST(KeptStorageTest, StorageGivenBackIsTakenByTheNextOfItsSizeClassOnly) {
    if (!kept_storage::Keeps()) GTEST_SKIP() << "the address sanitizer build gives storage back to the heap";
    void* first = kept_storage::Take(40);
    kept_storage::Give(first, 40);
    void* other = kept_storage::Take(200);  // another size class leaves it be
    EXPECT_NE(other, first);
    EXPECT_EQ(kept_storage::Take(33), first);  // 33 to 48 bytes share a class
    kept_storage::Give(first, 33);
    kept_storage::Give(other, 200);
    // Past the largest kept size storage is the heap's, and usable.
    void* large = kept_storage::Take(1 << 16);
    static_cast<char*>(large)[(1 << 16) - 1] = 1;
    kept_storage::Give(large, 1 << 16);
}

// A component destroyed at the end of a frame leaves its storage to the next of its size: the handles to the old
// one read as empty, those to the new one reach it.
TEST_F(WorldTest, AHandleToADestroyedComponentStaysEmptyWhenItsStorageIsReused) {
    Probe& old = MakeProbe("old");
    const Ref<Probe> toOld(old);
    const void* storage = &old;
    Destroy(old.gameObject());
    backend.Step();
    ASSERT_FALSE(toOld);
    Probe& made = MakeProbe("made");
    if (kept_storage::Keeps()) {
        EXPECT_EQ(static_cast<const void*>(&made), storage);
    }
    EXPECT_FALSE(toOld);
    EXPECT_EQ(Ref<Probe>(made).get(), &made);
    EXPECT_EQ(made.gameObject().name, "made");
}

// Each case its own element type, so that the shelves start empty.
template <int Case>
struct Item {
    int value = Case;
};

TEST(SpareBuffersTest, AGivenBufferComesBackEmptyWithItsRoom) {
    using Buffers = SpareBuffers<std::vector<Item<1>>>;
    std::vector<Item<1>> given = Buffers::Take(64);
    EXPECT_GE(given.capacity(), 64u);  // made new with the room asked for
    given.resize(100);
    const Item<1>* memory = given.data();
    Buffers::Give(std::move(given));
    const std::vector<Item<1>> taken = Buffers::Take(100);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.data(), memory);
    // One without memory of its own is not kept: the next take makes a new one.
    Buffers::Give(std::vector<Item<1>>());
    EXPECT_EQ(Buffers::TakeRoomiest().capacity(), 0u);
}

TEST(SpareBuffersTest, ATakeGetsTheLeastRoomyBufferThatFitsAndAGrowingOneARoomierOne) {
    using Buffers = SpareBuffers<std::vector<Item<2>>>;
    std::vector<Item<2>> small = Buffers::Take(4);
    std::vector<Item<2>> middle = Buffers::Take(24);
    std::vector<Item<2>> large = Buffers::Take(200);
    const Item<2>* smallMemory = small.data();
    const Item<2>* middleMemory = middle.data();
    const Item<2>* largeMemory = large.data();
    Buffers::Give(std::move(large));
    Buffers::Give(std::move(middle));
    Buffers::Give(std::move(small));
    // 20 fits the 24 of the middle one's class, not the small one, and leaves the large one be.
    std::vector<Item<2>> list = Buffers::Take(20);
    EXPECT_EQ(list.data(), middleMemory);
    list.resize(24, Item<2>{7});
    // Growing past its room, the list moves into the large kept buffer with what it holds.
    Buffers::Reserve(list, 25);
    EXPECT_EQ(list.data(), largeMemory);
    ASSERT_EQ(list.size(), 24u);
    EXPECT_EQ(list.back().value, 7);
    EXPECT_EQ(Buffers::Take(1).data(), smallMemory);
    EXPECT_EQ(Buffers::Take(1).data(), middleMemory);  // the buffer it left
}

TEST(SpareBuffersTest, AStringBufferKeepsItsRoomAcrossNames) {
    std::string name = SpareBuffers<std::string>::Take(40);
    name.assign(40, 'x');
    const char* memory = name.data();
    SpareBuffers<std::string>::Give(std::move(name));
    std::string next = SpareBuffers<std::string>::Take(40);
    EXPECT_TRUE(next.empty());
    next.assign("a name of more than fifteen letters");
    EXPECT_EQ(next.data(), memory);
}

// A world made after another takes the buffers that one gave back: it starts empty all the same.
TEST(WorldBuffersTest, AWorldAfterAnotherStartsEmpty) {
    {
        World first;
        for (int i = 0; i < 50; ++i) first.CreateObject("object").AddComponent<Component>();
        first.Destroy(*first.objects().front(), 5);
    }
    World second;
    EXPECT_EQ(second.objectCount(), 0u);
    GameObject& only = second.CreateObject("only");
    second.Frame(1);
    EXPECT_EQ(second.objectCount(), 1u);
    EXPECT_EQ(second.objects().front().get(), &only);
    EXPECT_TRUE(only.components().empty());
    EXPECT_TRUE(only.transform().children().empty());
}

}  // namespace
}  // namespace engine
