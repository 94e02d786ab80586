#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/colours.hpp"
#include "content/layout_templates.hpp"
#include "content/safe_area.hpp"
#include "content/ui_parts.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/game_panel.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/money_goal.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/quota_strip.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

ContentOptions AtLevel(int level, bool stickMan = false) {
    ContentOptions options;
    options.level = level;
    options.stickMan = stickMan;
    return options;
}

// The level started, on a screen of that size, its top bar shown.
struct Playing : ContentWorld {
    explicit Playing(const ContentOptions& options, glm::ivec2 screen = {1080, 1920}) : ContentWorld(options) {
        world.SetScreenSize(screen);
        world.ReloadScene();
        backend.Step();  // the reload lands at the end of this frame
        backend.Step();
        EXPECT_TRUE(Press("StartButton"));
        backend.RunFor(0.6f);
    }
    engine::GameObject& Object(const std::string& name) {
        const auto found = Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.at(0);
    }
    engine::Rect Rect(const std::string& name) {
        return Object(name).GetComponent<engine::RectTransform>()->screenRect();
    }
    Queen& TheQueen() { return *world.FindWithTag("Queen")->GetComponent<Queen>(); }
    QuotaStrip& Strip() { return *Object("QuotaStrip").GetComponent<QuotaStrip>(); }
};

// Each pip takes a slot of the level's quotas, in colour order, in its colour's shape.
TEST(QuotaStrip, GivesEachSlotOfTheLevelsQuotasAPipInItsColour) {
    struct Case {
        int level;
        const char* colours;  ///< a letter a pip: red, purple, green
    };
    for (const Case c : {Case{1, "RRRRRR"}, Case{2, "RRRPPP"}, Case{3, "RRRPPP"}, Case{4, "RRPPGG"},
                         Case{6, "RRPPGG"}}) {  // level 6's green quota stands, though its wave has no green
        Playing w(AtLevel(c.level));
        QuotaStrip& strip = w.Strip();
        for (std::size_t i = 0; i < strip.pips.size(); ++i) {
            const std::size_t colour = std::string("RPG").find(c.colours[i]);
            const engine::Image& pip = *strip.pips[i];
            EXPECT_TRUE(pip.gameObject().activeInHierarchy()) << "level " << c.level << ", pip " << i;
            EXPECT_EQ(pip.sprite, strip.looks[colour].sprite) << "level " << c.level << ", pip " << i;
            EXPECT_EQ(pip.color, strip.looks[colour].unlit) << "level " << c.level << ", pip " << i << ": open";
        }
    }
}

// A filled slot lights its colour's next pip; the others stay as they were, and a quota used up lights them all.
TEST(QuotaStrip, LightsAPipForEachSlotItsColourHasFilled) {
    Playing w(AtLevel(4));
    QuotaStrip& strip = w.Strip();
    Queen& queen = w.TheQueen();
    auto lit = [&] {
        std::string seen;
        for (const auto& pip : strip.pips) {
            std::size_t colour = 0;
            while (colour < kWaveColours && pip->sprite != strip.looks[colour].sprite) ++colour;
            seen += pip->color == strip.looks[colour].lit ? "x" : "o";
        }
        return seen;
    };
    EXPECT_EQ(lit(), "oooooo");
    queen.purpleCount -= 1;
    w.backend.Step();
    EXPECT_EQ(lit(), "ooxooo");
    queen.greenCount = 0;
    queen.redCount -= 1;
    w.backend.Step();
    EXPECT_EQ(lit(), "xoxoxx");
}

TEST(MoneyGoal, ShowsOnLevelsJudgedByMoneyAndFillsTowardTheGoal) {
    struct Case {
        int level;
        bool stickMan;
        bool shown;
    };
    for (const Case c : {Case{1, false, true}, Case{2, false, true}, Case{3, false, false}, Case{5, false, false},
                         Case{4, true, true}}) {
        Playing w(AtLevel(c.level, c.stickMan));
        engine::GameObject& goal = w.Object("MoneyGoal");
        EXPECT_EQ(goal.activeInHierarchy(), c.shown) << "level " << c.level << (c.stickMan ? " stick-man" : "");
        const float height = w.Object("MoneyPanel").GetComponent<engine::RectTransform>()->size().y;
        EXPECT_FLOAT_EQ(height, c.shown ? 140 : 100) << "level " << c.level << ": the card holds the goal";
        EXPECT_TRUE(w.Rect("MoneyPanel").Contains(w.Rect("GoalText").centre())) << "level " << c.level;
    }

    Playing w(AtLevel(2));
    const MoneyGoal& meter = *w.Object("MoneyPanel").GetComponent<MoneyGoal>();
    EXPECT_EQ(w.Object("GoalText").GetComponent<engine::Text>()->text, "170");
    struct Fill {
        int money;
        float share;
        bool reached;
    };
    for (const Fill f : {Fill{-30, 0, false}, Fill{85, 0.5f, false}, Fill{169, 169 / 170.0f, false}, Fill{170, 1, true},
                         Fill{999999, 1, true}}) {
        GameManager::instance->money = f.money;
        w.backend.Step();
        EXPECT_FLOAT_EQ(meter.fill->fillAmount(), f.share) << f.money;
        EXPECT_EQ(meter.fill->color, f.reached ? meter.reachedColour : meter.shortColour) << f.money;
    }
}

// A coin and its amount as laid out: the amount keeps a gap to the coin, stays in the pair's room and is drawn
// inside its rectangle.
void ExpectClearOfItsCoin(engine::GameObject& label) {
    const auto* text = label.GetComponent<engine::Text>();
    engine::Transform& room = *label.transform().parent();
    const engine::Rect roomRect = room.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect coin = room.GetChild(0).gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect drawn = label.GetComponent<engine::RectTransform>()->screenRect();
    const std::string what = label.name + " \"" + text->text + "\"";
    EXPECT_GE(drawn.min.x - coin.max().x, 12) << what << ": a gap to the coin";
    EXPECT_GE(drawn.min.x, roomRect.min.x - 0.5f) << what;
    EXPECT_LE(drawn.max().x, roomRect.max().x + 0.5f) << what << ": inside its room";
    EXPECT_LE(engine::MeasureText(text->text, text->fontSize).x, drawn.size.x + 0.5f) << what;
}

engine::GameObject& Shown(ContentWorld& w, const char* name) {
    for (engine::GameObject* object : w.Named(name))
        if (object->activeInHierarchy()) return *object;
    ADD_FAILURE() << "no " << name << " shows";
    return *w.Named(name).at(0);
}

// However long the amount, up to six digits and a sign: under the main panel's title, in the top bar and on the
// end panel of a won and of a lost level.
TEST(CoinAmount, MoneyOfUpToSixDigitsKeepsAGapToItsCoin) {
    for (const int money : {0, 175, 1234, 99999, 999999, -99999}) {
        for (const bool won : {true, false}) {
            ContentWorld w(AtLevel(3), {{"money", 2 * money}});
            w.backend.Step();
            UIManager::instance->mainPanel->moneyText->text = std::to_string(money);
            w.backend.Step();
            ExpectClearOfItsCoin(Shown(w, "MoneyText"));
            ASSERT_TRUE(w.Press("StartButton"));
            GameManager::instance->money = money;
            w.backend.RunFor(0.6f);
            ExpectClearOfItsCoin(Shown(w, "MoneyText"));
            if (won)
                LevelManager::instance->Success();
            else
                LevelManager::instance->Fail(FailCause::QueenOverrun);
            w.backend.RunFor(1);
            ExpectClearOfItsCoin(Shown(w, "Money"));
            if (won) ExpectClearOfItsCoin(Shown(w, "Banked"));
        }
    }
    // A short amount keeps its full size.
    Playing w(AtLevel(2));
    GameManager::instance->money = 125;
    w.backend.Step();
    EXPECT_FLOAT_EQ(Shown(w, "MoneyText").GetComponent<engine::Text>()->fontSize, 72);
}

// Once the level runs, no picture of the top bar (the skip button included, while it shows) lies over the gate the wave
// comes out of, any corner of its posts and lintel, on any device's screen for any layout: on a short screen the far
// end of the field, where layouts 4 and 5 stand their gate at the left and layout 3 at the right, comes up under the
// top bar.
TEST(TopBar, LeavesTheGateInSightOnEveryScreenAndLayout) {
    OnEveryScreenAndLayout([](const DeviceScreen& screen, int, ContentWorld& w) {
        ASSERT_TRUE(w.Press("StartButton"));
        w.backend.RunFor(0.6f);
        const engine::Camera& camera = *engine::Camera::main();
        std::vector<std::pair<std::string, glm::vec2>> gate;
        for (engine::GameObject* object : w.Named(kGateName))
            for (const engine::Transform* part : object->transform().children())
                for (int corner = 0; corner < 8; ++corner) {
                    // Each part is a unit box, scaled.
                    const glm::vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                          corner & 4 ? 0.5f : -0.5f};
                    gate.emplace_back(part->gameObject().name + " corner " + std::to_string(corner),
                                      glm::vec2(camera.WorldToScreenPoint(part->TransformPoint(local))));
                }
        ASSERT_GE(gate.size(), 3u * 8u);
        const engine::GameObject& panel = UIManager::instance->gamePanel->gameObject();
        for (const auto& object : w.world.objects()) {
            const engine::Image* picture = object->GetComponent<engine::Image>();
            if (!picture || !object->activeInHierarchy() || !object->transform().IsChildOf(panel.transform())) continue;
            const engine::Rect rect = object->GetComponent<engine::RectTransform>()->screenRect();
            if (rect.size.x >= static_cast<float>(screen.size.x)) continue;  // the panel's full-screen parts
            // A round picture covers its disc, not the corners of its rectangle.
            const bool round = picture->sprite == kCircleSprite;
            const auto covers = [&](glm::vec2 at) {
                return round ? glm::distance(at, rect.centre()) < std::min(rect.size.x, rect.size.y) * 0.5f
                             : rect.Contains(at);
            };
            for (const auto& [part, at] : gate)
                EXPECT_FALSE(covers(at)) << object->name << " covers the gate's " << part;
        }
    });
}

// What this game adds to the top bar and over it stays inside the screen's safe area at every device's shape.
TEST(TopBar, ItsPartsAndThePausePanelLieInsideTheSafeAreaAtEveryShape) {
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1242, 2208), glm::ivec2(1242, 2688),
                                    glm::ivec2(2048, 2732), glm::ivec2(768, 1024)}) {
        Playing w(AtLevel(2), screen);
        const glm::vec2 shares = UnsafeShares(screen);
        const glm::vec2 size(screen);
        const engine::Rect safe{{0, shares.y * size.y}, {size.x, size.y * (1 - shares.x - shares.y)}};
        auto inside = [&](const std::string& name) {
            const engine::Rect r = w.Rect(name);
            EXPECT_TRUE(safe.Contains(r.min) && safe.Contains(r.max()))
                << name << " at " << screen.x << " x " << screen.y << ": " << r.min.x << ", " << r.min.y << " to "
                << r.max().x << ", " << r.max().y;
        };
        for (const char* name : {"PauseButton", "FastForwardButton", "QuotaStrip", "MoneyPanel", "SkipButton"})
            inside(name);
        // Below the money's grown card, the skip button keeps a gap.
        EXPECT_GE(w.Rect("MoneyPanel").min.y - w.Rect("SkipButton").max().y, 10.0f * size.x / 1080);
        ASSERT_TRUE(w.Press("PauseButton"));
        w.backend.Step();
        for (const char* name : {"PauseTitle", "PauseSoundButton", "PauseVibrationButton", "ResumeButton"})
            inside(name);
    }
}

}  // namespace
}  // namespace content
