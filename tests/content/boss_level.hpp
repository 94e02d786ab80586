// A boss level in the headless game, started on a screen of that size, its wave skipped to the boss step and stepped
// until the boss walks; and how much of the instruction shows meanwhile.
#pragma once

#include <gtest/gtest.h>

#include "game/flow/level_manager.hpp"
#include "game/ui/tutorial_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/level_plan.hpp"
#include "game/waves/spawner.hpp"
#include "platform/ui/canvas_group.hpp"
#include "tests/content/content_world.hpp"

// A boss level on a screen, started, its wave skipped to the boss step and stepped until the boss walks.
struct BossLevel {
    explicit BossLevel(int level, glm::ivec2 screen = {1080, 1920}, bool stickMan = false)
        : w([&] {
              content::ContentOptions options;
              options.level = level;
              options.stickMan = stickMan;
              return options;
          }()) {
        w.world.SetScreenSize(screen);
        w.backend.Step();
        EXPECT_TRUE(w.Press("StartButton"));
        engine::FindByName("Spawner")->GetComponent<Spawner>()->minionCount = PlanFor(level).totalMinion;
        LevelManager::instance->SkipTime();
        for (int frame = 0; frame < 10 && !boss; ++frame) {
            w.backend.Step();
            boss = engine::FindByName("Boss(Clone)");
        }
    }

    // How much of the instruction shows: 0 hidden, 1 fully shown, between while it fades in or out.
    float InstructionShown() const {
        const engine::GameObject& panel = UIManager::instance->tutorialPanel->gameObject();
        const auto* group = panel.GetComponent<engine::CanvasGroup>();
        return panel.activeInHierarchy() ? (group ? group->alpha : 1.0f) : 0.0f;
    }
    const engine::GameObject& Hand() const { return *w.Named("BossHand").at(0); }
    bool HandShown() const { return engine::CanvasGroup::EffectiveAlpha(Hand()) > 0 && Hand().activeInHierarchy(); }

    ContentWorld w;
    engine::Ref<engine::GameObject> boss;
};
