// The target queue of the four turrets: entry into a filled prefix only, exits per colour, moving up.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/turrets/turret_colours.hpp"
#include "game/waves/enemy.hpp"
#include "tests/game/turrets/turret_world.hpp"

using namespace engine;

namespace {

using Queue = std::array<GameObject*, 4>;

std::string_view MinionTag(std::size_t colour) { return kTurretColours[colour].colour->minionTag; }

// Minions of the colour standing in the range, in entry order.
std::vector<GameObject*> Crowd(TurretWorld& w, std::size_t colour, int count) {
    std::vector<GameObject*> crowd;
    for (int i = 0; i < count; ++i)
        crowd.push_back(&w.Minion(MinionTag(colour), kInside + glm::vec3(0.1f * static_cast<float>(i), 0, 0)));
    return crowd;
}

TEST(TurretQueue, FillsToFourAndRefusesAFifthThatStaysInside) {
    // A green or pink turret whose queue is all empty takes a minion that is already inside; red and purple
    // only take one that enters.
    const bool takenFromInside[] = {false, false, true, true};
    for (std::size_t colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(MinionTag(colour));
        TurretWorld w;
        GameObject& turret = w.Tower(colour);
        const std::vector<GameObject*> m = Crowd(w, colour, 5);
        w.Step();
        EXPECT_EQ(QueueOf(turret), (Queue{m[0], m[1], m[2], m[3]}));

        // The head goes: the queue moves up, and the fifth, inside all along, is still left out.
        Destroy(m[0]);
        w.Step(2);
        EXPECT_EQ(QueueOf(turret), (Queue{m[1], m[2], m[3], nullptr}));

        for (int i = 1; i < 4; ++i) Destroy(m[static_cast<std::size_t>(i)]);
        w.Step(2);
        EXPECT_EQ(QueueOf(turret)[0], takenFromInside[colour] ? m[4] : nullptr);
    }
}

TEST(TurretQueue, OtherColoursAreNeverQueued) {
    TurretWorld w;
    GameObject& turret = w.Tower(0);
    w.Minion("PurpleEnemy", kInside);
    w.Minion("PinkEnemy", kInside);
    w.Step(2);
    EXPECT_EQ(QueueOf(turret), (Queue{}));
}

TEST(TurretQueue, AGapStopsRedButPinkMovesTheLaterMinionUp) {
    for (std::size_t colour : {0u, 3u}) {
        SCOPED_TRACE(MinionTag(colour));
        TurretWorld w;
        GameObject& turret = w.Tower(colour);
        const std::vector<GameObject*> m = Crowd(w, colour, 3);
        w.Step();
        m[1]->transform().SetPosition(kOutside);
        w.Step();
        ASSERT_EQ(QueueOf(turret), (Queue{m[0], nullptr, m[2], nullptr}));

        GameObject& late = w.Minion(MinionTag(colour), kInside);
        w.Step();
        EXPECT_EQ(QueueOf(turret), (Queue{m[0], nullptr, m[2], nullptr})) << "a gap before an occupied slot";

        Destroy(m[0]);
        w.Step(2);
        if (colour == 0) {
            EXPECT_EQ(QueueOf(turret), (Queue{nullptr, nullptr, m[2], nullptr})) << "idle though one is inside";
            // It wakes when the stranded minion leaves and a new one enters.
            m[2]->transform().SetPosition(kOutside);
            late.transform().SetPosition(kOutside);
            w.Step();
            late.transform().SetPosition(kInside);
            w.Step();
            EXPECT_EQ(QueueOf(turret), (Queue{&late, nullptr, nullptr, nullptr}));
        } else {
            EXPECT_EQ(QueueOf(turret), (Queue{m[2], m[2], nullptr, nullptr}));
        }
    }
}

TEST(TurretQueue, PinkFillsAnEmptyHeadFromTheFirstOccupiedSlot) {
    // Crowd indices, -1 for empty. From the second slot; from the third (kept in the second too); from the
    // fourth (into the first three).
    struct Case {
        std::array<int, 4> before, after;
    };
    const Case cases[] = {
        {{-1, 1, 2, 3}, {1, 2, 3, -1}},
        {{-1, -1, 2, 3}, {2, 2, 3, -1}},
        {{-1, -1, -1, 3}, {3, 3, 3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before[1] < 0 ? (c.before[2] < 0 ? "fourth" : "third") : "second");
        TurretWorld w;
        GameObject& turret = w.Tower(3, kOutside);  // nothing enters: the queue is set by hand
        const std::vector<GameObject*> m = Crowd(w, 3, 4);
        auto pick = [&m](int i) { return i < 0 ? nullptr : m[static_cast<std::size_t>(i)]; };
        auto& pink = *turret.GetComponent<PinkTower>();
        pink.target2 = pick(c.before[1]);
        pink.target3 = pick(c.before[2]);
        pink.target4 = pick(c.before[3]);
        w.Step();
        EXPECT_EQ(QueueOf(turret), (Queue{pick(c.after[0]), pick(c.after[1]), pick(c.after[2]), pick(c.after[3])}));
    }
}

TEST(TurretQueue, PurpleAndGreenKeepAMinionThatLeavesFromTheFourthSlot) {
    const bool kept[] = {false, true, true, false};
    for (std::size_t colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(MinionTag(colour));
        TurretWorld w;
        GameObject& turret = w.Tower(colour);
        const std::vector<GameObject*> m = Crowd(w, colour, 4);
        w.Step();
        m[3]->transform().SetPosition(kOutside);
        m[1]->transform().SetPosition(kOutside);
        w.Step();
        EXPECT_EQ(QueueOf(turret), (Queue{m[0], nullptr, m[2], kept[colour] ? m[3] : nullptr}));
    }
}

TEST(TurretQueue, AHeadThatReachedTheEndIsPassedOver) {
    TurretWorld w;
    GameObject& turret = w.Tower(0);
    std::vector<GameObject*> m;
    for (int i = 0; i < 3; ++i) m.push_back(&w.Minion("RedEnemy", kInside, true));
    w.Step();
    Destroy(m[0]);
    w.Step(2);
    ASSERT_EQ(QueueOf(turret)[0], m[1]);
    m[1]->GetComponent<Enemy>()->isOver = true;
    w.Step();
    EXPECT_EQ(QueueOf(turret), (Queue{m[2], nullptr, nullptr, nullptr}));
}

TEST(TurretQueue, KillAllModeKeepsEveryQueueButPinksEmpty) {
    const bool queued[] = {false, false, false, true};
    for (std::size_t colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(MinionTag(colour));
        TurretWorld w;
        w.game.killAll = true;
        GameObject& turret = w.Tower(colour);
        GameObject& minion = w.Minion(MinionTag(colour), kInside);
        w.Step(3);
        EXPECT_EQ(QueueOf(turret)[0], queued[colour] ? &minion : nullptr);
    }
}

// Physics runs before Start: a turret built onto a minion hears the entry before its own Start, and keeps it.
TEST(TurretQueue, AMinionInsideBeforeTheTurretStartsIsQueued) {
    for (std::size_t colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(MinionTag(colour));
        TurretWorld w;
        GameObject& minion = w.Minion(MinionTag(colour), kInside);
        w.Step();
        GameObject& turret = w.Tower(colour);
        w.Step();
        EXPECT_EQ(QueueOf(turret), (Queue{&minion, nullptr, nullptr, nullptr}));
        // Start came after the entry and left the queue alone; pink, at its shot threshold from the start, fired.
        float reload = 0;
        WithTurret(turret, [&reload](auto& t) { reload = t.reload; });
        const TurretColour& row = kTurretColours[colour];
        EXPECT_FLOAT_EQ(reload, row.startReload + kTurretFrame >= row.shotReload ? 0 : row.startReload + kTurretFrame);
    }
}

}  // namespace
