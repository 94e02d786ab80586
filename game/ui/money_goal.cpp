/*
 * Start settles once whether the goal is shown; Update then derives fill and colour anew from the
 * money each frame.
 */
#include "game/ui/money_goal.hpp"

#include <algorithm>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

void MoneyGoal::Start() {
    const bool shown = LevelManager::JudgedByMoney();
    if (goal) goal->SetActive(shown);
    if (card && shown) card->SetSizeDelta(card->sizeDelta() + glm::vec2(0, cardGrowth));
}

void MoneyGoal::Update() {
    if (!fill || !GameManager::instance) return;
    const int money = GameManager::instance->money;
    // The cast avoids an integer division: 85 of 170 gives 0.5, and a surplus stays at 1.
    fill->SetFillAmount(std::clamp(static_cast<float>(money) / LevelManager::kWinningMoney, 0.0f, 1.0f));
    fill->color = money >= LevelManager::kWinningMoney ? reachedColour : shortColour;
}
