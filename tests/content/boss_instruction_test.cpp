// The boss instruction and, on the first boss level, the hand that taps the boss while it shows. On every boss
// layout and screen shape, for as long as it shows, the instruction's box never meets the boss's body or its health
// bar on the screen.
#include <gtest/gtest.h>

#include <string>

#include "content/boss_hand.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/tutorial_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/boss.hpp"
#include "game/waves/health_bar.hpp"
#include "game/waves/level_plan.hpp"
#include "game/waves/spawner.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/content/boss_level.hpp"
#include "tests/content/content_world.hpp"

namespace {

using engine::GameObject;
using engine::Rect;

// The boss's body about its root, horns and feet included, in world units.
constexpr glm::vec3 kBodyLow{-2.0f, -1.0f, -2.0f};
constexpr glm::vec3 kBodyHigh{2.0f, 5.5f, 2.0f};
constexpr int kFrames = 60 * 7;  // past the instruction's five seconds and its fade

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ")-(" +
           std::to_string(int(r.max().x)) + ", " + std::to_string(int(r.max().y)) + ")";
}

// Where the boss's body falls on the screen: the bounds of its box's corners.
Rect BodyOnScreen(const engine::Camera& camera, const GameObject& boss) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1 ? kBodyHigh : kBodyLow).x, (corner & 2 ? kBodyHigh : kBodyLow).y,
                               (corner & 4 ? kBodyHigh : kBodyLow).z);
        const glm::vec2 at(camera.WorldToScreenPoint(boss.transform().position() + offset));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low, high - low};
}

struct Screen {
    const char* name;
    glm::ivec2 size;
};

TEST(BossInstruction, NeverCoversTheBossOrItsHealthBar) {
    const Screen screens[] = {{"phone", {1080, 1920}}, {"tall phone", {1242, 2688}}, {"tablet", {2048, 2732}}};
    for (int level : {3, 4, 5}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE("level " + std::to_string(level) + " on a " + screen.name);
            BossLevel b(level, screen.size);
            ASSERT_TRUE(b.boss) << "no boss released";
            const engine::RectTransform& bar = *b.boss->GetComponent<Boss>()
                                                    ->healthBar->fill->transform()
                                                    .parent()
                                                    ->gameObject()
                                                    .GetComponent<engine::RectTransform>();
            const engine::RectTransform& instruction = *LevelManager::instance->textRect;
            const engine::Camera& camera = *engine::Camera::main();
            int framesShown = 0;
            std::string covered;  // the first frame at which it covers either
            for (int frame = 0; frame < kFrames && b.boss && covered.empty(); ++frame) {
                b.w.backend.Step();
                if (!b.boss || b.InstructionShown() <= 0) continue;
                ++framesShown;
                const Rect text = instruction.screenRect();
                const Rect body = BodyOnScreen(camera, *b.boss);
                if (Overlap(text, body))
                    covered = "at frame " + std::to_string(frame) + " the instruction " + Describe(text) +
                              " covers the boss " + Describe(body);
                else if (Overlap(text, bar.screenRect()))
                    covered = "at frame " + std::to_string(frame) + " the instruction " + Describe(text) +
                              " covers the health bar " + Describe(bar.screenRect());
            }
            EXPECT_EQ(covered, "");
            if (covered.empty()) {
                EXPECT_GT(framesShown, 60 * 5) << "the instruction shows for its five seconds";
            }
        }
    }
}

// On the first boss level the hand's fingertip stays on the boss's middle, as it walks, while the instruction shows,
// and the hand goes when the instruction closes.
TEST(BossHand, TapsTheBossOnTheFirstBossLevelWhileItsInstructionShows) {
    ASSERT_EQ(content::FirstBossLevel(), 3);
    for (const Screen& screen : {Screen{"phone", {1080, 1920}}, Screen{"tablet", {2048, 2732}}}) {
        SCOPED_TRACE(screen.name);
        BossLevel b(3, screen.size);
        ASSERT_TRUE(b.boss);
        const engine::Camera& camera = *engine::Camera::main();
        const float scale = b.w.Named("Canvas").at(0)->GetComponent<engine::Canvas>()->scaleFactor();
        int framesOnBoss = 0;
        bool shownAfterTheInstruction = false;
        for (int frame = 0; frame < kFrames && b.boss; ++frame) {
            b.w.backend.Step();
            if (!b.boss) break;
            // The instruction pulses from the moment it is shown until it is closed.
            const bool up = b.w.world.tweens().IsTweening(&LevelManager::instance->textRect->transform());
            if (!up) {
                shownAfterTheInstruction = shownAfterTheInstruction || b.HandShown();
                continue;
            }
            ASSERT_TRUE(b.HandShown()) << "frame " << frame;
            const engine::Collider& body = *b.boss->GetComponent<engine::Collider>();
            const glm::vec2 middle(camera.WorldToScreenPoint(b.boss->transform().TransformPoint(body.center)));
            const glm::vec2 tip = b.Hand().GetComponent<engine::RectTransform>()->worldPosition();
            EXPECT_NEAR(tip.x, middle.x, 1.0f) << "frame " << frame;
            EXPECT_LE(tip.y, middle.y + 1.0f) << "frame " << frame;
            EXPECT_GE(tip.y, middle.y - 15.0f * scale) << "frame " << frame << ": more than a bob below the boss";
            ++framesOnBoss;
        }
        EXPECT_GT(framesOnBoss, 60 * 5 - 10) << "for the instruction's five seconds";
        EXPECT_FALSE(shownAfterTheInstruction) << "the hand goes with the instruction";
    }
}

TEST(BossHand, IsNotShownOnLaterBossLevelsNorWithoutABoss) {
    struct Case {
        int level;
        bool stickMan;
    };
    for (const Case c : {Case{4, false}, Case{5, false}, Case{6, false}, Case{3, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.stickMan ? " in stick-man mode" : ""));
        BossLevel b(c.level, {1080, 1920}, c.stickMan);
        EXPECT_EQ(static_cast<bool>(b.boss), !c.stickMan);
        bool shown = false;
        for (int frame = 0; frame < 120; ++frame) {
            b.w.backend.Step();
            shown = shown || b.HandShown();
        }
        EXPECT_FALSE(shown);
    }
}

}  // namespace
