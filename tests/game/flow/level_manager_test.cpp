/*
 * Tests a level from its start to its win or loss: which layout is cloned, when a used-up wave is
 * judged, what an ending pays and stores, and what the panels show. LevelTest supplies the scene
 * objects a LevelManager refers to, and Play loads a level with chosen money. Tests then call
 * StartGame, Success or Fail directly, or change a field and step one frame so that the manager's
 * own update reacts. The GameManager and DataManager outlive a reload while the LevelManager is
 * replaced, so anything put on the level or its events must be set again after each load.
 */
#include "game/flow/level_manager.hpp"

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using namespace engine;

namespace {

// Position and rotation differ for each layout, so a clone of the wrong one, or one left at the
// origin, is noticed. Layout 3, for example, stands at (3, 0, 6) and is turned by 90 degrees about
// the y axis.
glm::vec3 LayoutPosition(int n) { return {float(n), 0, 2.0f * float(n)}; }
glm::quat LayoutRotation(int n) { return glm::angleAxis(glm::radians(30.0f * float(n)), glm::vec3(0, 1, 0)); }

// The level's scene objects, as the scene sets them on the LevelManager, with a wave of 55 waiting
// as the spawner leaves it.
class LevelTest : public FlowTest {
protected:
    // Registers layouts 1 to 5 before any scene is built, since the LevelManager looks them up by
    // path when it starts.
    LevelTest() {
        for (int n = 1; n <= 5; ++n)
            world.resources().Register(
                {"levels/level-" + std::to_string(n), LayoutPosition(n), LayoutRotation(n), glm::vec3(1), {}});
        // BuildScene calls this last, when the LevelManager object already exists, and before the
        // frame that starts it, so the references are in place by then. It runs again on every
        // reload, which gives each new LevelManager its own panels.
        addToScene = [this](World& w) {
            LevelManager& level = *w.FindByName("LevelManager")->GetComponent<LevelManager>();
            level.moneyPanel = Hidden(w, "MoneyPanel");
            level.timePanel = Hidden(w, "TimePanel");
            level.bossSplash = Hidden(w, "BossSplash");
            for (const char* name : {"Hand0", "Hand1", "Hand2"}) level.hand.push_back(Hidden(w, name));
            level.timerText = w.CreateObject("TimerText").AddComponent<Text>();
            level.totalMinion = 55;
            level.BossEnd = bossEnd;
            GameObject& camera = w.CreateObject("Main Camera");
            camera.AddComponent<Camera>().isMain = true;
            // These start asleep under the main camera, so a test can see whether a win wakes
            // them.
            for (const char* name : {"Confetti", "Banner"}) Hidden(w, name).transform().SetParent(&camera.transform());
        };
    }

    static GameObject& Hidden(World& w, const char* name) {
        GameObject& object = w.CreateObject(name);
        object.SetActive(false);
        return object;
    }

    // Loads level n (set on the component, as on a desktop) with the given in-level money.
    void Play(int n, int money = 0) {
        // The level must be set before Load, because BuildScene copies it onto the GameManager.
        // Money is set after Load, because the start of a level gives the GameManager its own
        // amount.
        presetLevel = n;
        Load();
        GameManager::instance->money = money;
    }

    // Looks the instance up at each call, so after a reload it gives the new LevelManager. A
    // reference kept from before the reload would not.
    LevelManager& Level() { return *LevelManager::instance; }
    GameManager& Game() { return *GameManager::instance; }
    // Reports the object's own active flag, not that of its parents. A name that is not in the
    // world also reads as not shown.
    bool Shown(const char* name) const {
        for (const auto& object : world.objects())
            if (object->name == name) return object->activeSelf();
        return false;
    }

    // A snapshot of everything an ending may change. Comparing two of them shows in one check that
    // a later call altered neither flags, level nor money, and neither vibrated nor saved.
    struct Ending {
        bool isOver, isFail;
        int level, money, vibrations, saves;
        bool operator==(const Ending&) const = default;
    };
    Ending Now() {
        return {Level().isOver,    Level().isFail, Game().level, Game().money, int(vibration->calls.size()),
                store->SaveCount()};
    }

    // Read while the scene is built, so it must be set before Play.
    bool bossEnd = false;
};

struct LayoutCase {
    int level;
    int layout;
};

class LayoutNumberTest : public testing::TestWithParam<LayoutCase> {};

// Levels 1 to 5 use their own layouts and later ones go round 3, 4, 5. For the levels from 3 on,
// the table agrees with 3 + (level - 3) % 3: level 8 gives 5 and level 9 gives 3 again.
TEST_P(LayoutNumberTest, FromSixOnLayoutsThreeToFiveRepeat) {
    EXPECT_EQ(LevelManager::LayoutNumber(GetParam().level), GetParam().layout);
}

class LayoutCloneTest : public LevelTest, public testing::WithParamInterface<LayoutCase> {};

// Exactly one layout is cloned, it has no parent, and it keeps the position and rotation
// registered for it.
TEST_P(LayoutCloneTest, ClonesTheLayoutAtItsOwnPlacement) {
    Play(GetParam().level);
    const int n = GetParam().layout;
    int clones = 0;
    for (const auto& object : world.objects()) clones += object->name.ends_with("(Clone)");
    EXPECT_EQ(clones, 1);
    GameObject* layout = world.FindByName("level-" + std::to_string(n) + "(Clone)");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->transform().parent(), nullptr);
    EXPECT_EQ(layout->transform().position(), LayoutPosition(n));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of comparing components.
    EXPECT_GT(std::abs(glm::dot(layout->transform().rotation(), LayoutRotation(n))), 1 - 1e-5f);
}

// Shared by both suites, so the computed number and the cloned layout are checked against the same
// table.
const auto kLayouts =
    testing::Values(LayoutCase{1, 1}, LayoutCase{2, 2}, LayoutCase{3, 3}, LayoutCase{4, 4}, LayoutCase{5, 5},
                    LayoutCase{6, 3}, LayoutCase{7, 4}, LayoutCase{8, 5}, LayoutCase{9, 3});
INSTANTIATE_TEST_SUITE_P(Levels, LayoutNumberTest, kLayouts);
INSTANTIATE_TEST_SUITE_P(Levels, LayoutCloneTest, kLayouts);

TEST_F(LevelTest, AMissingLayoutIsLoggedAndTheLevelGoesOn) {
    // Replaces the registry filled by the constructor with an empty one, before Play looks for the
    // layout.
    world.resources() = ResourceRegistry();
    Log::StartCapture();
    Play(2);
    const auto lines = Log::StopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("\"levels/level-2\""), std::string::npos) << lines.front();
    // A countdown text that still follows the timer shows that the level's update runs without a
    // layout.
    Level().timer = 3;
    backend.Step();
    EXPECT_EQ(Level().timerText->text, "3");
}

class TutorialFlagTest : public LevelTest, public testing::WithParamInterface<int> {};

// Level 6 is included because it is past the first round of layouts and must not count as a
// beginning.
TEST_P(TutorialFlagTest, OnlyLevelOneStartsOnTheTutorial) {
    Play(GetParam());
    EXPECT_EQ(Level().onTutorial, GetParam() == 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialFlagTest, testing::Values(1, 2, 6));

struct JudgementCase {
    int level;
    bool stickMan;
    int money;
    bool won;
    bool lost;
};

class JudgementTest : public LevelTest, public testing::WithParamInterface<JudgementCase> {};

// Money decides at 170: 169 loses and 170 wins, on levels 1 and 2 and on level 4 with stickMan
// set. On levels 3 and 5 the empty wave decides nothing, even with no money at all.
TEST_P(JudgementTest, AUsedUpWaveIsJudgedByMoneyOnlyWhereItShouldBe) {
    // BuildScene copies the flag to the GameManager, so it has to be set before Play.
    stickMan = GetParam().stickMan;
    Play(GetParam().level, GetParam().money);
    Level().totalMinion = 0;
    backend.Step();
    EXPECT_EQ(Level().isOver, GetParam().won);
    EXPECT_EQ(Level().isFail, GetParam().lost);
    EXPECT_EQ(Level().failCause, GetParam().lost ? FailCause::MoneyShort : FailCause::Unknown);
    const bool judged = GetParam().won || GetParam().lost;
    // The judgement puts totalMinion to 100, which makes it visible from outside that it ran.
    // Where no judgement takes place the count stays 0.
    EXPECT_EQ(Level().totalMinion, judged ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, JudgementTest,
    testing::Values(JudgementCase{1, false, 169, false, true}, JudgementCase{1, false, 170, true, false},
                    JudgementCase{2, false, 169, false, true}, JudgementCase{2, false, 170, true, false},
                    JudgementCase{4, true, 169, false, true}, JudgementCase{4, true, 170, true, false},
                    JudgementCase{3, false, 170, false, false}, JudgementCase{5, false, 0, false, false}));

// The first judgement leaves totalMinion at 100, so the test sets it to 0 again to offer a second
// one. The count staying 0 proves that the judgement did not run, not merely that it changed
// nothing.
TEST_F(LevelTest, TheJudgementRunsOnce) {
    Play(1, 500);
    Level().totalMinion = 0;
    backend.Step();
    ASSERT_TRUE(Level().isOver);
    const Ending after = Now();
    Level().totalMinion = 0;
    backend.Step();
    EXPECT_EQ(Level().totalMinion, 0) << "minions removed after the judgement never call it again";
    EXPECT_EQ(Now(), after);
}

// The wave is still judged after the loss, as the count of 100 shows, but 500 money no longer
// turns the loss into a win, and MoneyShort does not replace the first cause.
TEST_F(LevelTest, AJudgementAfterALossDecidesNothingMore) {
    Play(1, 500);
    Level().Fail(FailCause::QueenOverrun);
    const Ending lost = Now();
    Level().totalMinion = 0;
    backend.Step();
    EXPECT_EQ(Now(), lost);
    EXPECT_EQ(Level().totalMinion, 100);
    EXPECT_EQ(Level().failCause, FailCause::QueenOverrun) << "the loss keeps its first cause";
}

// 170 is the least money that wins, so this and the next test lie on either side of the limit.
TEST_F(LevelTest, AWonJudgementWakesWhatHangsUnderTheMainCamera) {
    Play(1, 170);
    Level().totalMinion = 0;
    backend.Step();
    EXPECT_TRUE(Shown("Confetti"));
    EXPECT_TRUE(Shown("Banner"));
}

TEST_F(LevelTest, ALostJudgementLeavesTheCameraChildrenAsleep) {
    Play(1, 169);
    Level().totalMinion = 0;
    backend.Step();
    EXPECT_FALSE(Shown("Confetti"));
    EXPECT_FALSE(Shown("Banner"));
}

TEST_F(LevelTest, AWonLevelDoublesAndBanksTheMoneyAndRaisesTheStoredLevel) {
    store->SetInt("level", 3);
    // Load is used instead of Play: presetLevel stays -1, and the level comes from the stored 3.
    Load();
    Game().money = 300;
    // Opens the money and time panels, without which the checks that Success hides them would
    // prove nothing.
    Level().StartGame();
    std::vector<int> levelWhenTold;
    // Records the level at the moment of the call, since the order of telling and raising cannot
    // be seen afterwards.
    Level().endGameEvent.AddListener([&](bool success) {
        EXPECT_TRUE(success);
        levelWhenTold.push_back(Game().level);
    });

    Level().Success();
    EXPECT_EQ(levelWhenTold, std::vector<int>{3}) << "the panels are told before the level is raised";
    EXPECT_TRUE(Level().isOver);
    EXPECT_EQ(Game().money, 600);
    EXPECT_EQ(Game().level, 4);
    EXPECT_EQ(store->SavedInt("money", 0), 600);
    EXPECT_EQ(store->SavedInt("level", 0), 4);
    EXPECT_EQ(store->SaveCount(), 1) << "one write: a crash cannot keep the raised level with the old money";
    EXPECT_EQ(vibration->calls, (std::vector<VibrationCall>{{false, 25}}));
    EXPECT_FALSE(Shown("MoneyPanel"));
    EXPECT_FALSE(Shown("TimePanel"));

    Game().RestartScene();
    backend.Step();
    backend.Step();
    // The next level starts with half of the banked money: 300 was doubled to 600, and half of
    // that is 300.
    EXPECT_EQ(Game().money, 300);
    EXPECT_FALSE(Level().isOver) << "a new LevelManager plays the next level";
    EXPECT_NE(world.FindByName("level-4(Clone)"), nullptr);
}

// A level chosen below the stored one (the command line's --level, the page's ?level=) is played as any other, but
// what is stored stays the better of the two: the stored level and the money banked with it.
struct ChosenLevelCase {
    int stored;
    int played;
    bool storesTheWin;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output,
// in place of the raw bytes of the struct. It must stay in the same namespace as the struct.
void PrintTo(const ChosenLevelCase& c, std::ostream* out) { *out << "level " << c.played << " over " << c.stored; }

class ChosenLevelTest : public LevelTest, public testing::WithParamInterface<ChosenLevelCase> {};

// The raised level is what is compared with the stored one. With 5 stored, winning level 4 raises
// the run to 5, which is no better, so nothing is stored; winning level 5 gives 6 and is stored
// with its money.
TEST_P(ChosenLevelTest, AWinStoresItsLevelAndMoneyOnlyAboveTheStoredLevel) {
    const ChosenLevelCase& c = GetParam();
    store->SetInt("level", c.stored);
    store->SetInt("money", 5000);
    Play(c.played, 300);
    Level().Success();
    EXPECT_EQ(Game().level, c.played + 1) << "the next level of the run is played";
    EXPECT_EQ(Game().money, 600);
    EXPECT_EQ(store->SaveCount(), c.storesTheWin ? 1 : 0);
    EXPECT_EQ(store->GetInt("level", 0), c.storesTheWin ? c.played + 1 : c.stored);
    EXPECT_EQ(store->GetInt("money", 0), c.storesTheWin ? 600 : 5000) << "the money goes with its level";

    // The run goes on with what it won, not with the money banked for the stored level.
    Game().RestartScene();
    backend.Step();
    // Half of the run's 600. Had the stored 5000 been used, this would be 2500.
    EXPECT_EQ(Game().money, 300);

    // The settings still save at once, beside the stored progress as it is.
    DataManager::instance->SetSound(false);
    EXPECT_EQ(store->SavedInt("sound", 1), 0);
    EXPECT_EQ(store->SavedInt("level", 0), c.storesTheWin ? c.played + 1 : c.stored);
    EXPECT_EQ(store->SavedInt("money", 0), c.storesTheWin ? 600 : 5000);
}

INSTANTIATE_TEST_SUITE_P(Table, ChosenLevelTest,
                         testing::Values(ChosenLevelCase{40, 3, false}, ChosenLevelCase{5, 4, false},
                                         ChosenLevelCase{5, 5, true}, ChosenLevelCase{3, 7, true}));

// The first win raises 5 to 6, equal to the stored level, so the stored 5000 stays. The second
// raises 6 to 7 and stores 7 with 800, twice the 400 set for it, even though that is less money
// than before.
TEST_F(LevelTest, ARunBelowTheStoredLevelStoresOnceItPassesIt) {
    store->SetInt("level", 6);
    store->SetInt("money", 5000);
    Play(5, 300);
    Level().Success();
    EXPECT_EQ(store->SaveCount(), 0) << "level 6 raised from 5 is no better than the stored 6";
    Game().RestartScene();
    backend.Step();
    backend.Step();
    // Set after the restart has run, because the new level's start assigns its own money.
    Game().money = 400;
    Level().Success();
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(store->SavedInt("level", 0), 7);
    EXPECT_EQ(store->SavedInt("money", 0), 800);
}

// In-level arithmetic holds at its limits instead of wrapping round: the largest money, and the highest level the
// game counts to (a stored level above it is damaged, so a win there must not go past it).
TEST_F(LevelTest, MoneyAndLevelHoldAtTheirLimits) {
    constexpr int kMost = std::numeric_limits<int>::max();
    enum class Act { MoneyKey, Win };
    // Adding 500 to kMost - 100 would overflow, and kMost / 2 + 1 doubled is one more than an int
    // can hold, so both must stop at kMost. The last two rows do the same for the level, which
    // stops at kMaxLevel even when it began above it.
    const struct {
        const char* what;
        int level;
        int money;
        Act act;
        int levelAfter;
        int moneyAfter;
    } cases[] = {
        {"the money key near the largest money", 3, kMost - 100, Act::MoneyKey, 3, kMost},
        {"a win that doubles more than the largest money", 3, kMost / 2 + 1, Act::Win, 4, kMost},
        {"a win at the highest level", DataManager::kMaxLevel, 300, Act::Win, DataManager::kMaxLevel, 600},
        {"a win on a level past every limit", kMost, 300, Act::Win, DataManager::kMaxLevel, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The game manager outlives the reload: the level played is set on it as the run would have raised it.
        Play(c.level, c.money);
        // From the second case on, Play's level goes to a GameManager copy that gives way to the
        // first one, so without this line the earlier case's level would still be in force.
        Game().level = c.level;
        if (c.act == Act::MoneyKey) {
            backend.PressKey(Key::Space);
            backend.Step();
        } else {
            Level().Success();
        }
        EXPECT_EQ(Game().level, c.levelAfter);
        EXPECT_EQ(Game().money, c.moneyAfter);
        // The cases share one store, so only the range is checked here. A sum that wrapped round
        // would show up as a negative number.
        EXPECT_GE(store->GetInt("level", 1), 1);
        EXPECT_LE(store->GetInt("level", 1), DataManager::kMaxLevel);
        EXPECT_GE(store->GetInt("money", 0), 0);
    }
}

// Covers what a loss leaves alone: the stored values, the time panel and the running tweens. The
// tween lasts 10 seconds, so it cannot end by itself within the test.
TEST_F(LevelTest, ALostLevelStoresNothingAndLetsTweensRun) {
    store->SetInt("money", 500);
    store->SetInt("level", 2);
    Load();
    Game().money = 100;
    Level().StartGame();
    float value = 0;
    Tweens::Float(&value, 0, 1, 10, [&value](float v) { value = v; });
    std::vector<bool> told;
    Level().endGameEvent.AddListener([&](bool success) { told.push_back(success); });

    Level().Fail();
    EXPECT_TRUE(Level().isFail);
    EXPECT_FALSE(Level().isOver);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_EQ(vibration->calls, (std::vector<VibrationCall>{{false, 75}}));
    EXPECT_FALSE(Shown("MoneyPanel"));
    EXPECT_TRUE(Shown("TimePanel")) << "the countdown panel stays as it was";
    EXPECT_EQ(world.tweens().running(), 1u);

    Game().RestartScene();
    backend.Step();
    // Half of the 500 still stored; the 100 held when the level was lost does not count.
    EXPECT_EQ(Game().money, 250);
    EXPECT_EQ(Game().level, 2);
}

TEST_F(LevelTest, SuccessKillsEveryRunningTweenWhereItIs) {
    Play(3);
    float value = 0;
    Tweens::Float(&value, 0, 1, 10, [&value](float v) { value = v; });
    // Lets the tween begin before it is killed. The value must then stay at what it reached, so
    // killing does not jump to the end value of 1.
    backend.Step();
    const float reached = value;
    Level().Success();
    EXPECT_EQ(world.tweens().running(), 0u);
    EXPECT_EQ(value, reached);
}

class BossSplashTest : public LevelTest, public testing::WithParamInterface<bool> {};

// The flag is set before Play because the scene's build copies it to BossEnd.
TEST_P(BossSplashTest, ShownOnSuccessOnlyOnABossEnding) {
    bossEnd = GetParam();
    Play(3);
    Level().Success();
    EXPECT_EQ(Shown("BossSplash"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BossEnd, BossSplashTest, testing::Bool());

// A second Success would double 600 to 1200 and raise the level to 5, so it must do nothing at
// all, including telling the listeners.
TEST_F(LevelTest, ALevelIsWonOnceHoweverManyCallSuccess) {
    Play(3, 300);
    int told = 0;
    Level().endGameEvent.AddListener([&](bool) { ++told; });
    Level().Success();
    Level().Success();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Game().level, 4);
    EXPECT_EQ(Game().money, 600);
    EXPECT_EQ(vibration->calls.size(), 1u);
}

// Success must not take isOver as the sign that the win was already handled: the flag can be set
// before it, and the level and money still have to be raised and saved.
TEST_F(LevelTest, AClosingSequenceThatSetsIsOverFirstStillWins) {
    Play(3, 300);
    Level().isOver = true;
    Level().Success();
    EXPECT_EQ(Game().level, 4);
    EXPECT_EQ(Game().money, 600);
    EXPECT_EQ(store->SavedInt("level", 0), 4);
}

// Two endings called in a row, of which only the first may count. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct DecidedCase {
    const char* name;
    std::function<void(LevelManager&)> first;
    std::function<void(LevelManager&)> then;
};

class DecidedLevelTest : public LevelTest, public testing::WithParamInterface<DecidedCase> {};

TEST_P(DecidedLevelTest, ChangesNothingMore) {
    Play(3, 300);
    int told = 0;
    Level().endGameEvent.AddListener([&](bool) { ++told; });
    GetParam().first(Level());
    // Taken between the two calls, so the first ending's own effects are part of the state that
    // must not change.
    const Ending decided = Now();
    GetParam().then(Level());
    EXPECT_EQ(Now(), decided);
    // The one call comes from the first ending; the listener was added before it.
    EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, DecidedLevelTest,
                         testing::Values(DecidedCase{"FailAfterSuccess", [](LevelManager& l) { l.Success(); },
                                                     [](LevelManager& l) { l.Fail(); }},
                                         DecidedCase{"SuccessAfterFail", [](LevelManager& l) { l.Fail(); },
                                                     [](LevelManager& l) { l.Success(); }},
                                         DecidedCase{"FailAfterFail", [](LevelManager& l) { l.Fail(); },
                                                     [](LevelManager& l) { l.Fail(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountdownCase {
    float timer;
    const char* shown;
};

class CountdownTextTest : public LevelTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTextTest, ShowsTheNearestWholeSecond) {
    Play(3);
    Level().timer = GetParam().timer;
    backend.Step();
    EXPECT_EQ(Level().timerText->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, CountdownTextTest,
                         testing::Values(CountdownCase{11.6f, "12"}, CountdownCase{0.4f, "0"}, CountdownCase{-1, "-1"},
                                         CountdownCase{12, "12"}));

// The key is handled in the level's update, so it needs a step after the press. It adds 500 to 40
// without starting the countdown.
TEST_F(LevelTest, TheMoneyKeyAddsFiveHundredBeforeTheStart) {
    Play(3, 40);
    backend.PressKey(Key::Space);
    backend.Step();
    EXPECT_EQ(Game().money, 540);
    EXPECT_FALSE(Level().getTime);
}

// The key is not tied to a running level: after a loss 40 still becomes 540.
TEST_F(LevelTest, TheMoneyKeyStillWorksAfterTheEnd) {
    Play(3, 40);
    Level().Fail();
    backend.PressKey(Key::Space);
    backend.Step();
    EXPECT_EQ(Game().money, 540);
}

struct StartCase {
    int level;
    bool firstHand;
};

class StartGameTest : public LevelTest, public testing::WithParamInterface<StartCase> {};

// Both panels open on either level, but the first hand is shown only on level 1. The other two
// hands stay hidden.
TEST_P(StartGameTest, ShowsTheLevelsPanelsAndStartsTheCountdown) {
    Play(GetParam().level);
    int started = 0;
    // Added before StartGame, which raises the event during the call.
    Level().startEvent.AddListener([&] { ++started; });
    Level().StartGame();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Level().getTime);
    EXPECT_TRUE(Shown("MoneyPanel"));
    EXPECT_TRUE(Shown("TimePanel"));
    EXPECT_EQ(Shown("Hand0"), GetParam().firstHand);
    EXPECT_FALSE(Shown("Hand1"));
    EXPECT_FALSE(Shown("Hand2"));
}

INSTANTIATE_TEST_SUITE_P(Levels, StartGameTest, testing::Values(StartCase{1, true}, StartCase{2, false}));

// The judgement runs once per start, and StartGame lifts that limit. Without the call the second
// empty wave would leave the count at 0, as in TheJudgementRunsOnce.
TEST_F(LevelTest, StartGameArmsTheJudgementAgain) {
    Play(1, 500);
    Level().totalMinion = 0;
    backend.Step();
    // Makes sure the first judgement has been used up; otherwise the second one would prove
    // nothing about StartGame.
    ASSERT_EQ(Level().totalMinion, 100);
    Level().totalMinion = 0;
    Level().StartGame();
    backend.Step();
    EXPECT_EQ(Level().totalMinion, 100);
}

// SkipTime only puts the timer to 0, and hiding the panel is left to CloseTimer, which leaves the
// money panel open.
TEST_F(LevelTest, SkipTimeEndsTheCountdownAndCloseTimerHidesIt) {
    Play(3);
    Level().timer = 12;
    Level().StartGame();
    Level().SkipTime();
    EXPECT_EQ(Level().timer, 0);
    Level().CloseTimer();
    EXPECT_FALSE(Shown("TimePanel"));
    EXPECT_TRUE(Shown("MoneyPanel"));
}

TEST_F(LevelTest, AReloadedSceneHandsTheInstanceToItsNewLevelManager) {
    Play(3);
    // Marks the old LevelManager, so a false flag after the reload shows that the instance is a
    // new one. This is the opposite of the DataManager, where the old one stays and the copy goes.
    Level().isFail = true;
    world.ReloadScene();
    backend.Step();
    ASSERT_TRUE(LevelManager::instance);
    EXPECT_FALSE(Level().isFail);
}

}  // namespace
