/*
 * Exercises the sound manager against an in-memory store and a headless backend: one audio source
 * per table row, muting, lookup by name and the single live instance. Tests hand a table to the
 * fixture, which builds the data manager and then the sound manager, and afterwards read the
 * sources that the manager stored back into its rows. Both managers are reached through statics,
 * which have to be cleared between tests.
 */
#include <gtest/gtest.h>

#include "game/flow/data_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "tests/support/world_memory_store.hpp"

using namespace engine;

namespace {

// A constant, non-zero signal; the sample count is seconds times the clip's default rate, with any
// fraction cut off.
std::shared_ptr<const AudioClip> Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.1f);
    return clip;
}

class SoundManagerTest : public testing::Test {
protected:
    // The statics outlive the fixture's world, and a manager left in one would make the next
    // test's manager look like a second copy.
    void TearDown() override {
        DataManager::instance.Reset();
        SoundManager::instance.Reset();
    }

    // The managers as a scene builds them: data first, then sound, values in place before they wake.
    SoundManager& Build(std::vector<Sound> table) {
        // Stays open until the return, so the table assigned below is there when the manager wakes
        // and makes its sources.
        World::BuildScope scope(world_);
        world_.CreateObject("DataManager").AddComponent<DataManager>();
        auto& manager = world_.CreateObject("SoundManager").AddComponent<SoundManager>();
        manager.sounds = std::move(table);
        return manager;
    }

    float VoiceVolume(const Sound& s) { return s.source->volume(); }

    // Declared first because the store and the backend are constructed from it, and so destroyed
    // last.
    World world_;
    WorldMemoryStore store_{world_};
    HeadlessBackend backend_{world_};
};

TEST_F(SoundManagerTest, EveryRowGetsItsOwnConfiguredSource) {
    // The trailing {} leaves the row's source empty for the manager to fill in.
    auto& manager = Build({{"tap", Clip(0.2f), 0.5f, 1.5f, false, false, {}},
                           {"music", Clip(2), 0.3f, 1, true, true, {}}});
    ASSERT_EQ(2u, manager.gameObject().GetComponents<AudioSource>().size());
    const Sound& tap = manager.sounds[0];
    const Sound& music = manager.sounds[1];
    EXPECT_FLOAT_EQ(0.5f, tap.source->volume());
    EXPECT_FLOAT_EQ(1.5f, tap.source->pitch);
    EXPECT_TRUE(music.source->loop);
    backend_.Step();
    EXPECT_TRUE(music.source->isPlaying()) << "play on creation";
    EXPECT_FALSE(tap.source->isPlaying());
    manager.Play("tap");
    EXPECT_TRUE(tap.source->isPlaying());
    // Passes by simply returning: an unknown name is ignored.
    manager.Play("no such sound");
}

TEST_F(SoundManagerTest, SoundOffAtCreationMutesAndTurningOnRestoresEachVolume) {
    // Written before Build, since the setting is read as the managers wake.
    store_->SetInt("sound", 0);
    auto& manager = Build({{"a", Clip(1), 0.7f, 1, false, false, {}}, {"b", Clip(1), 0.2f, 1, false, false, {}}});
    EXPECT_FLOAT_EQ(0, VoiceVolume(manager.sounds[0]));
    EXPECT_FLOAT_EQ(0, VoiceVolume(manager.sounds[1]));
    // The argument means mute, so false turns sound on. The two rows differ, 0.7 and 0.2, so
    // restoring one shared volume would fail.
    manager.AllSound(false);
    EXPECT_FLOAT_EQ(0.7f, VoiceVolume(manager.sounds[0]));
    EXPECT_FLOAT_EQ(0.2f, VoiceVolume(manager.sounds[1]));
}

TEST_F(SoundManagerTest, FirstOfTwoSameNamesPlaysAndAnEmptyTableDoesNothing) {
    auto& manager = Build({{"hit", Clip(1), 1, 1, false, false, {}}, {"hit", Clip(1), 1, 1, false, false, {}}});
    backend_.Step();
    manager.Play("hit");
    EXPECT_TRUE(manager.sounds[0].source->isPlaying());
    EXPECT_FALSE(manager.sounds[1].source->isPlaying());

    World other;
    auto& empty = other.CreateObject("Empty").AddComponent<SoundManager>();
    empty.AllSound(true);
    EXPECT_TRUE(empty.gameObject().GetComponents<AudioSource>().empty());
}

TEST_F(SoundManagerTest, ACopyInAReloadedSceneRemovesItselfAndMakesNoSources) {
    auto& manager = Build({{"a", Clip(1), 1, 1, false, false, {}}});
    auto& copyObject = world_.CreateObject("SoundManager");
    copyObject.AddComponent<SoundManager>().sounds = {{"b", Clip(1), 1, 1, false, false, {}}};
    // The duplicate is gone after a frame; only its component is removed, so copyObject can still
    // be queried.
    backend_.Step();
    EXPECT_EQ(&manager, SoundManager::instance.get());
    EXPECT_EQ(nullptr, copyObject.GetComponent<SoundManager>());
    EXPECT_TRUE(copyObject.GetComponents<AudioSource>().empty());
}

}  // namespace
