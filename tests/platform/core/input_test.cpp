/*
 * Feeds pointer and key events into the world's input queue and steps frames, checking what game
 * code would read in each. A probe component records one entry per frame from its update, so a
 * test queues events, steps a fixed number of frames and compares the whole list. The rule under
 * test is that presses and releases are spread over frames, one a frame, so that quick events are
 * not lost.
 */
#include "platform/core/input.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

// What Input reports in one frame, as an Update reads it.
struct Seen {
    // The first three are the pointer's press, hold and release, the last two the key presses of
    // that frame. The defaulted comparison lets the matchers compare whole frames.
    bool down, held, up;
    glm::vec2 position;
    bool space, a;
    bool operator==(const Seen&) const = default;
};

class InputTest : public WorldTest {
protected:
    void SetUp() override {
        // Adds one entry for each frame stepped, idle ones too, so the length of the list is
        // checked along with its content.
        MakeProbe("reader").onUpdate = [this](Probe&) {
            seen.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                            Input::pointerPosition(), Input::GetKeyDown(Key::Space), Input::GetKeyDown(Key::A)});
        };
    }
    std::vector<Seen> seen;
};

// GoogleTest finds this by argument-dependent lookup when a check fails, so it must stay in the
// namespace of Seen. Without it a failure would print raw bytes.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << "{down " << s.down << " held " << s.held << " up " << s.up << " at (" << s.position.x << ", "
         << s.position.y << ") space " << s.space << " a " << s.a << "}";
}

TEST_F(InputTest, TapIsDownInItsFrameAndUpInTheNext) {
    backend.Tap({100, 200});
    // One tap takes two frames, a press and a release; the third shows that both flags clear while
    // the position stays.
    for (int i = 0; i < 3; ++i) backend.Step();
    EXPECT_THAT(seen, ElementsAre(Seen{true, true, false, {100, 200}, false, false},
                                  Seen{false, false, true, {100, 200}, false, false},
                                  Seen{false, false, false, {100, 200}, false, false}));
}

TEST_F(InputTest, QueuedTapsArriveOneTransitionPerFrame) {
    backend.Tap({1, 2});
    backend.Tap({3, 4});
    // Two taps make four transitions and so need four frames, though all were queued before the
    // first.
    for (int i = 0; i < 4; ++i) backend.Step();
    EXPECT_THAT(
        seen,
        ElementsAre(Seen{true, true, false, {1, 2}, false, false}, Seen{false, false, true, {1, 2}, false, false},
                    Seen{true, true, false, {3, 4}, false, false}, Seen{false, false, true, {3, 4}, false, false}));
}

TEST_F(InputTest, KeyIsDownOnlyInItsFrame) {
    backend.PressKey(Key::Space);
    backend.Step();
    // No release is queued for either key: a key press lasts for its one frame and clears by
    // itself.
    backend.PressKey(Key::A);
    backend.Step();
    backend.Step();
    EXPECT_THAT(seen, ElementsAre(Seen{false, false, false, {0, 0}, true, false},
                                  Seen{false, false, false, {0, 0}, false, true},
                                  Seen{false, false, false, {0, 0}, false, false}));
}

TEST_F(InputTest, HeldPointerMovesWithoutNewPresses) {
    world.input().QueuePointerDown({10, 10});
    backend.Step();
    // A move changes the position while the pointer stays held, without reporting a second press.
    world.input().QueuePointerMove({20, 30});
    backend.Step();
    world.input().QueuePointerUp({25, 35});
    backend.Step();
    EXPECT_THAT(seen, ElementsAre(Seen{true, true, false, {10, 10}, false, false},
                                  Seen{false, true, false, {20, 30}, false, false},
                                  Seen{false, false, true, {25, 35}, false, false}));
}

TEST_F(InputTest, ACancelReleasesThePointerWhereItWasAndSaysSo) {
    std::vector<bool> cancelled;
    // A second probe records the cancel flag beside the usual entries, one value a frame.
    MakeProbe("cancel reader").onUpdate = [&](Probe&) { cancelled.push_back(world.input().pointerCancelled()); };
    world.input().QueuePointerDown({10, 10});
    world.input().QueuePointerMove({20, 30});
    // The cancel carries no position, so the release is reported at {20, 30}, where the move left
    // the pointer. The move itself is no transition and shares the first frame with the press.
    world.input().QueuePointerCancel();
    world.input().QueuePointerCancel();  // a second cancel with nothing held is nothing, and takes no frame
    world.input().QueuePointerDown({40, 50});
    world.input().QueuePointerUp({40, 50});
    for (int i = 0; i < 5; ++i) backend.Step();
    EXPECT_THAT(seen, ElementsAre(Seen{true, true, false, {20, 30}, false, false},
                                  Seen{false, false, true, {20, 30}, false, false},
                                  Seen{true, true, false, {40, 50}, false, false},
                                  Seen{false, false, true, {40, 50}, false, false},
                                  Seen{false, false, false, {40, 50}, false, false}));
    // Only the second frame is marked. The ordinary release in the fourth also reports up, so this
    // flag is what tells a cancel from a lifted finger.
    EXPECT_THAT(cancelled, ElementsAre(false, true, false, false, false));
}

TEST(KeyTest, KeyNamesReadBothWays) {
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("a"), Key::A);
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    // Names are matched by exact case, and an unknown name gives an empty result rather than a
    // default key.
    EXPECT_EQ(KeyFromName("Space"), std::nullopt);
    EXPECT_EQ(KeyFromName("b"), std::nullopt);
    // Goes through every key below Count, so a new key without a name of its own that reads back
    // fails here.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k));
}

}  // namespace
}  // namespace engine
