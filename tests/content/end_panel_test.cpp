/*
 * Plays a level in a ContentWorld up to a win or a loss and checks what the end panel then shows:
 * its texts, the rects of its rows and the boss plate above it. The tests step the backend before
 * they press StartButton, set money or a fail cause through the static manager instances, decide
 * the level with Success or Fail, and run one second before they read the scene. FindUnder and
 * ChildNamed reach the panel's parts by name, so those names are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content_world.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace content {
namespace {

// Searches depth first: a child is tested before its own children, and a whole branch before the
// next sibling, so of two objects with the same name the first in that order is returned. The
// parent itself is not tested. Null means the name was not found.
engine::GameObject* FindUnder(engine::GameObject& parent, const char* name) {
    for (int i = 0; i < parent.transform().childCount(); ++i) {
        engine::GameObject& child = parent.transform().GetChild(i).gameObject();
        if (child.name == name) return &child;
        if (engine::GameObject* found = FindUnder(child, name)) return found;
    }
    return nullptr;
}

// ADD_FAILURE marks the test failed but does not stop it, and the reference returned has to name
// some object, so a miss gives back the parent. A check that must end the test on a miss asserts
// on FindUnder instead.
engine::GameObject& ChildNamed(engine::GameObject& parent, const char* name) {
    if (engine::GameObject* found = FindUnder(parent, name)) return *found;
    ADD_FAILURE() << "no " << name << " under " << parent.name;
    return parent;
}

// The decided level's variant dims the whole screen and names the level and its money: won, or banked when lost.
TEST(EndPanel, DimsTheScreenAndShowsTheLevelAndItsMoney) {
    struct Case {
        bool won;
        const char* variant;
        const char* money;
    };
    // The two amounts differ, 90 in the store and 222 earned in the level, so a variant that
    // showed the other one's figure would fail.
    for (const Case c : {Case{true, "Success", "+222"}, Case{false, "Fail", "90"}}) {
        ContentWorld w({}, {{"money", 90}});
        w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        GameManager::instance->money = 222;
        LevelManager& level = *LevelManager::instance;
        if (c.won)
            level.Success();
        else
            level.Fail();
        w.backend.RunFor(1.0f);

        engine::GameObject* variant = w.world.FindByName(c.variant);
        ASSERT_NE(variant, nullptr);
        ASSERT_TRUE(variant->activeInHierarchy()) << c.variant;
        EXPECT_EQ(ChildNamed(*variant, "LevelNumber").GetComponent<engine::Text>()->text, "LEVEL 1") << c.variant;
        EXPECT_EQ(ChildNamed(*variant, "Money").GetComponent<engine::Text>()->text, c.money) << c.variant;
        const engine::Rect shade = ChildNamed(*variant, "Shade").GetComponent<engine::RectTransform>()->screenRect();
        // The two points lie one pixel inside opposite corners of the screen. A rect that holds
        // both holds everything between them.
        EXPECT_TRUE(shade.Contains({1, 1}) && shade.Contains(glm::vec2(w.world.screenSize()) - 1.0f)) << c.variant;
    }
}

// A lost level says why in one line that fits its place; a loss of no known cause says nothing.
TEST(EndPanel, ALostLevelSaysWhy) {
    struct Case {
        FailCause cause;
        const char* reason;
    };
    for (const Case c : {Case{FailCause::QueenOverrun, "THE QUEEN WAS OVERRUN"},
                         Case{FailCause::BossReachedQueen, "THE BOSS REACHED THE QUEEN"},
                         Case{FailCause::MoneyShort, "170 WAS NOT REACHED"}, Case{FailCause::Unknown, ""}}) {
        // Each cause gets a world of its own, as a level can't be decided afresh once it has
        // failed here.
        ContentWorld w;
        w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        LevelManager::instance->Fail(c.cause);
        w.backend.RunFor(1.0f);
        engine::GameObject& line = ChildNamed(*w.world.FindByName("Fail"), "FailReason");
        const auto* text = line.GetComponent<engine::Text>();
        EXPECT_EQ(text->text, c.reason);
        // Compares the width of the text at its own font size with the width of the rect it is
        // laid in, so a longer wording or a larger font fails here.
        EXPECT_LE(engine::MeasureText(text->text, text->fontSize).x,
                  line.GetComponent<engine::RectTransform>()->size().x)
            << c.reason;
    }
}

// The 90 in the store plays no part in the final sum: money is overwritten with 222 before the
// win, and the banked 444 is twice that. The amount is checked on the label and in the store,
// since either could be right without the other.
TEST(EndPanel, AWonLevelShowsWhatWasBanked) {
    ContentWorld w({}, {{"money", 90}});
    w.backend.Step();
    ASSERT_TRUE(w.Press("StartButton"));
    GameManager::instance->money = 222;
    LevelManager::instance->Success();
    w.backend.RunFor(1.0f);
    engine::GameObject& won = *w.world.FindByName("Success");
    EXPECT_EQ(ChildNamed(won, "Money").GetComponent<engine::Text>()->text, "+222") << "the level's own money";
    EXPECT_EQ(ChildNamed(won, "BankedTitle").GetComponent<engine::Text>()->text, "BANKED");
    EXPECT_EQ(ChildNamed(won, "Banked").GetComponent<engine::Text>()->text, "444");
    EXPECT_EQ(w.store->GetInt("money", 0), 444);
}

// Where a text's glyphs are drawn, once it is seen.
engine::Rect Drawn(engine::GameObject& object) { return engine::TextScreenRect(*object.GetComponent<engine::Text>()); }

// However large the level and the money, up to the largest the game keeps, the end panel's rows stay on its box, each
// centred on it, its label, coin and amount in a row that keeps them apart; on a lost level the money is named as
// banked. The rows once stood off the middle, a long label's row far left of a short one's.
TEST(EndPanel, RowsOfAnyNumbersStayCentredOnTheBox) {
    // The largest 32-bit int has ten digits, against one for 0, so the rows are measured at both
    // ends of their width.
    constexpr int kMost = 2147483647;
    for (const int level : {1, 1000000})
        for (const int money : {0, 110175, 999999, kMost})
            for (const bool won : {true, false}) {
                const std::string what =
                    "level " + std::to_string(level) + ", " + std::to_string(money) + (won ? ", won" : ", lost");
                SCOPED_TRACE(what);
                ContentOptions options;
                options.level = level;
                ContentWorld w(options, {{"money", money}});
                w.backend.Step();
                ASSERT_TRUE(w.Press("StartButton"));
                GameManager::instance->money = money;
                won ? LevelManager::instance->Success() : LevelManager::instance->Fail(FailCause::QueenOverrun);
                w.backend.RunFor(1.0f);
                engine::GameObject& variant = *w.world.FindByName(won ? "Success" : "Fail");
                const engine::Rect box =
                    ChildNamed(variant, "Backdrop").GetComponent<engine::RectTransform>()->screenRect();
                const float middle = box.centre().x;
                // One hundredth of the screen's width: on a screen 1080 wide a row may be 10.8 off
                // the middle.
                const float slack = 0.01f * static_cast<float>(w.world.screenSize().x);
                if (!won) {
                    ASSERT_NE(FindUnder(variant, "BankedTitle"), nullptr) << "the lost level names its money as banked";
                    EXPECT_EQ(ChildNamed(variant, "BankedTitle").GetComponent<engine::Text>()->text, "BANKED");
                }
                using Row = std::pair<const char*, const char*>;  // the row's label and its amount
                // On the won variant the level number leads the money row, so there are two rows.
                // On the lost one it stands alone and is checked after the loop, which leaves one
                // row.
                const std::vector<Row> rows =
                    won ? std::vector<Row>{{"LevelNumber", "Money"}, {"BankedTitle", "Banked"}}
                        : std::vector<Row>{{"BankedTitle", "Money"}};
                for (const auto& [lead, amount] : rows) {
                    engine::GameObject& amountObject = ChildNamed(variant, amount);
                    // Labels and amounts are measured by their drawn glyphs, because a text's rect
                    // can be wider than the text in it and would hide a gap or an overlap.
                    const engine::Rect label = Drawn(ChildNamed(variant, lead));
                    const engine::Rect number = Drawn(amountObject);
                    // The coin is found by its place, not by a name: it has to stay the first
                    // child of the amount's parent, or another object is measured here.
                    const engine::Rect coin = amountObject.transform()
                                                  .parent()
                                                  ->GetChild(0)
                                                  .gameObject()
                                                  .GetComponent<engine::RectTransform>()
                                                  ->screenRect();
                    EXPECT_LT(label.max().x, coin.min.x) << lead << " runs into its coin";
                    EXPECT_LT(coin.max().x, number.min.x) << amount << " runs into its coin";
                    EXPECT_GE(label.min.x, box.min.x) << lead;
                    EXPECT_LE(number.max().x, box.max().x) << amount;
                    // The row is centred as a whole, from the label's left edge to the amount's
                    // right edge. Edges at 200 and 880 give a middle of 540, wherever the coin
                    // stands between them.
                    EXPECT_NEAR((label.min.x + number.max().x) * 0.5f, middle, slack) << lead << " row off the middle";
                }
                if (!won) {
                    const engine::Rect number = Drawn(ChildNamed(variant, "LevelNumber"));
                    EXPECT_GE(number.min.x, box.min.x);
                    EXPECT_LE(number.max().x, box.max().x);
                    EXPECT_NEAR(number.centre().x, middle, slack);
                }
            }
}

// The boss level's plate shows with the end panel, above its box, whatever the screen's shape.
TEST(EndPanel, TheBossPlateKeepsClearOfBothVariantsAtEveryShape) {
    // The shapes run from 1242 x 2688, whose width is 0.46 of its height, to 768 x 1024, where it
    // is 0.75.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1242, 2208), glm::ivec2(1242, 2688),
                                    glm::ivec2(2048, 2732), glm::ivec2(768, 1024)}) {
        for (const bool won : {true, false}) {
            ContentWorld w;
            // The size is set before the scene is reloaded, so the scene starts in the shape under
            // test.
            w.world.SetScreenSize(screen);
            w.world.ReloadScene();
            w.backend.Step();
            w.backend.Step();
            ASSERT_TRUE(w.Press("StartButton"));
            LevelManager& level = *LevelManager::instance;
            // Marks the level as at its boss end by hand, so no boss has to be played.
            level.BossEnd = true;
            if (won) {
                level.Success();
            } else {
                level.Fail(FailCause::BossReachedQueen);
                // On a loss the test shows the plate itself. On a win it doesn't, so the assertion
                // below also requires that the plate is shown without this help.
                level.bossSplash->SetActive(true);
            }
            w.backend.RunFor(1.0f);
            ASSERT_TRUE(level.bossSplash->activeInHierarchy());
            const engine::Rect plate =
                ChildNamed(*level.bossSplash, "Backdrop").GetComponent<engine::RectTransform>()->screenRect();
            const engine::Rect box = ChildNamed(*w.world.FindByName(won ? "Success" : "Fail"), "Backdrop")
                                         .GetComponent<engine::RectTransform>()->screenRect();
            const std::string what = std::to_string(screen.x) + " x " + std::to_string(screen.y) + (won ? " won" : " lost");
            // Screen y grows upwards, so the plate's lower edge must lie above the box's upper
            // edge.
            EXPECT_GT(plate.min.y, box.max().y) << what << ": the plate stands above the box";
            EXPECT_LE(plate.max().y, static_cast<float>(screen.y)) << what << ": on the screen";
        }
    }
}

}  // namespace
}  // namespace content
