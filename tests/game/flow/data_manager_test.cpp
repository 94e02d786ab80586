/*
 * Tests how the stored level, money, sound and vibration become the fields of the DataManager, how
 * its setters write them back, and how a store that cannot save is reported. A test prepares the
 * memory store first and then calls Load, which builds the scene and runs its first frame, so
 * values set after Load are not what the manager starts from. Results are read from
 * DataManager::instance and from the store: GetInt gives the current value, SavedInt the one last
 * written out, and SaveCount the number of writes.
 */
#include "game/flow/data_manager.hpp"

#include <functional>
#include <string>

#include "platform/core/log.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using namespace engine;

namespace {

class DataManagerTest : public FlowTest {
protected:
    // BuildScene reads the flag when Load runs, so these scenes come up without a LevelManager and
    // only the two long-lived managers can touch the store.
    DataManagerTest() { withLevel = false; }
};

TEST_F(DataManagerTest, FirstStartReadsTheDefaults) {
    Load();
    ASSERT_TRUE(DataManager::instance);
    EXPECT_EQ(DataManager::instance->level, 1);
    EXPECT_EQ(DataManager::instance->money, 0);
    EXPECT_TRUE(DataManager::instance->sound);
    EXPECT_TRUE(DataManager::instance->vibration);
    // Reading defaults is not a change, so a first start must not write them out.
    EXPECT_EQ(store->SaveCount(), 0);
}

struct FlagCase {
    int stored;
    bool on;
};

class StoredFlagTest : public DataManagerTest, public testing::WithParamInterface<FlagCase> {};

// The flags are stored as integers and only exactly 1 means on: 2 and -1 read as off, although a
// plain conversion to bool would make both true.
TEST_P(StoredFlagTest, OnlyOneReadsAsOn) {
    store->SetInt("sound", GetParam().stored);
    store->SetInt("vibration", GetParam().stored);
    Load();
    EXPECT_EQ(DataManager::instance->sound, GetParam().on);
    EXPECT_EQ(DataManager::instance->vibration, GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredFlagTest,
                         testing::Values(FlagCase{1, true}, FlagCase{0, false}, FlagCase{2, false},
                                         FlagCase{-1, false}));

class DamagedLevelTest : public DataManagerTest, public testing::WithParamInterface<int> {};

// A stored 0 or -3 is replaced by level 1, and the log names the key and the bad value, such as
// "level" is -3.
TEST_P(DamagedLevelTest, ALevelBelowOneIsPlayedAsOneAndSaid) {
    store->SetInt("level", GetParam());
    Log::StartCapture();
    Load();
    // Capture ends before the checks, so a failed ASSERT cannot leave the log captured for later
    // tests.
    const auto lines = Log::StopCapture();
    EXPECT_EQ(DataManager::instance->level, 1);
    // Has to be an ASSERT, because the next check indexes lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"level\" is " + std::to_string(GetParam())), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedLevelTest, testing::Values(0, -3));

// Unlike a level below one, negative money is not corrected: -40 is loaded as -40.
TEST_F(DataManagerTest, StoredValuesAreTakenAsTheyAre) {
    store->SetInt("level", 12);
    store->SetInt("money", -40);
    Load();
    EXPECT_EQ(DataManager::instance->level, 12);
    EXPECT_EQ(DataManager::instance->money, -40);
}

// One setter with the key it writes, the integer expected in the store and a reader for the
// matching field. The readers turn the bool fields into int, so one comparison serves all four
// cases.
struct SetterCase {
    const char* key;
    std::function<void(DataManager&)> set;
    int stored;
    std::function<int(const DataManager&)> field;
};

class SetterTest : public DataManagerTest, public testing::WithParamInterface<SetterCase> {};

TEST_P(SetterTest, WritesTheFieldAndSavesAtOnce) {
    Load();
    DataManager& data = *DataManager::instance;
    GetParam().set(data);
    EXPECT_EQ(store->SaveCount(), 1);
    // The fallback 999 is a value no case stores, so a key that was not written fails the check.
    EXPECT_EQ(store->SavedInt(GetParam().key, 999), GetParam().stored);
    EXPECT_EQ(GetParam().field(data), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Setters, SetterTest,
                         testing::Values(SetterCase{"level", [](DataManager& d) { d.SetLevel(6); }, 6,
                                                    [](const DataManager& d) { return d.level; }},
                                         SetterCase{"money", [](DataManager& d) { d.SetMoney(480); }, 480,
                                                    [](const DataManager& d) { return d.money; }},
                                         SetterCase{"sound", [](DataManager& d) { d.SetSound(false); }, 0,
                                                    [](const DataManager& d) { return int(d.sound); }},
                                         SetterCase{"vibration", [](DataManager& d) { d.SetVibration(false); }, 0,
                                                    [](const DataManager& d) { return int(d.vibration); }}));

// Batches nest, and only the end of the outermost one writes. Fields and store values change at
// each setter, while the write waits, so level 4, money 600 and sound off reach the saved data
// together.
TEST_F(DataManagerTest, ABatchShowsEverySetterAtOnceAndSavesThemInOneWrite) {
    store->SetInt("level", 3);
    store->SetInt("money", 100);
    Load();
    DataManager& data = *DataManager::instance;
    {
        const DataManager::SaveBatch outer;
        data.SetLevel(4);
        {
            const DataManager::SaveBatch inner;
            data.SetMoney(600);
        }
        // Set after the inner batch has closed: the save count of 0 below shows that closing it
        // neither wrote nor ended the outer batch.
        data.SetSound(false);
        EXPECT_EQ(data.level, 4);
        EXPECT_EQ(data.money, 600);
        EXPECT_FALSE(data.sound);
        EXPECT_EQ(store->GetInt("money", 0), 600) << "the store's values change at once";
        EXPECT_EQ(store->SaveCount(), 0) << "a crash now keeps the old level and money alike";
    }
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(store->SavedInt("level", 0), 4);
    EXPECT_EQ(store->SavedInt("money", 0), 600);
    // The fallback is 1, so the 0 must come from the saved data.
    EXPECT_EQ(store->SavedInt("sound", 1), 0);

    { const DataManager::SaveBatch nothingSet; }
    EXPECT_EQ(store->SaveCount(), 1) << "a batch without a change writes nothing";
    data.SetVibration(false);
    EXPECT_EQ(store->SaveCount(), 2) << "after the batch, setters save at once again";
}

// A store that saves nothing is told once, at the start: not again at each save that then does nothing, and in a
// browser not at all for another tab (the page says so itself).
struct ReadOnlyCase {
    StoreAccess access;
    PlatformKind platform;
    DataManager::Notice told;
};

class ReadOnlyStoreTest : public DataManagerTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStoreTest, IsToldOnceAtTheStart) {
    const ReadOnlyCase& c = GetParam();
    // Access and platform are set before Load because the notice is chosen while the manager
    // starts. The override replaces the Desktop that the fixture's constructor set.
    store->SetAccess(c.access);
    SetPlatformOverride(c.platform);
    Load();
    DataManager& data = *DataManager::instance;
    EXPECT_EQ(data.noticeToTell, c.told);
    data.noticeToTell = DataManager::Notice::None;  // the save notice has told it
    data.SetSound(false);
    EXPECT_EQ(data.noticeToTell, DataManager::Notice::None) << "said once";
    // The failure is still recorded although no second notice is raised, so saveFailed and
    // noticeToTell have to be checked apart.
    EXPECT_TRUE(data.saveFailed);
    EXPECT_EQ(store->SaveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadOnlyStoreTest,
    testing::Values(ReadOnlyCase{StoreAccess::HeldElsewhere, PlatformKind::Desktop, DataManager::Notice::SavedElsewhere},
                    ReadOnlyCase{StoreAccess::Unreadable, PlatformKind::Desktop, DataManager::Notice::NotRead},
                    ReadOnlyCase{StoreAccess::HeldElsewhere, PlatformKind::Web, DataManager::Notice::None},
                    ReadOnlyCase{StoreAccess::Unreadable, PlatformKind::Web, DataManager::Notice::NotRead}));

// Here the store loads normally and breaks later, so the notice comes from the first failing
// setter. Once it is cleared, the second failure does not raise it again.
TEST_F(DataManagerTest, AFailingSaveIsToldOnceAsNotSaved) {
    Load();
    DataManager& data = *DataManager::instance;
    store->FailSaves(true);
    data.SetSound(false);
    EXPECT_TRUE(data.saveFailed);
    EXPECT_EQ(data.noticeToTell, DataManager::Notice::NotSaved);
    data.noticeToTell = DataManager::Notice::None;
    data.SetVibration(false);
    EXPECT_EQ(data.noticeToTell, DataManager::Notice::None);
}

// The first manager outlives the reload, and the one built by the new scene gives way to it. Money
// tells them apart: the live manager holds 90, while a fresh read of the store would give 5.
TEST_F(DataManagerTest, SurvivesAReloadAndTheNewCopyRemovesItself) {
    Load();
    DataManager* live = DataManager::instance.get();
    live->SetMoney(90);
    // Changed behind its back: a copy that read the store would show it.
    store->SetInt("money", 5);
    world.ReloadScene();
    backend.Step();
    EXPECT_EQ(DataManager::instance.get(), live);
    EXPECT_EQ(DataManager::instance->money, 90);
    int objects = 0, managers = 0;
    for (const auto& object : world.objects()) {
        objects += object->name == "DataManager";
        managers += object->GetComponent<DataManager>() != nullptr;
    }
    // The duplicate removes only its component, so two objects carry the name but one manager is
    // left.
    EXPECT_EQ(objects, 2) << "the copy's object stays";
    EXPECT_EQ(managers, 1);
}

}  // namespace
