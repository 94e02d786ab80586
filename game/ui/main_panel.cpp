/*
 * Fills both labels from GameManager and hands the start press to LevelManager, skipping whatever
 * is missing.
 */
#include "game/ui/main_panel.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

void MainPanel::Start() {
    if (!GameManager::instance) return;
    if (levelText) {
        // A long level number shrinks the title to keep it on its plate.
        levelText->text = "LEVEL " + std::to_string(GameManager::instance->level);
        // Fitted after the text is set, since the width depends on the number of digits; without a
        // RectTransform the title keeps its size.
        if (const auto* rect = levelText->GetComponent<engine::RectTransform>())
            levelText->FitWidth(rect->size().x, levelText->fontSize);
    }
    if (moneyText) moneyText->text = std::to_string(GameManager::instance->money);
}

void MainPanel::OnPressStart() {
    if (LevelManager::instance) LevelManager::instance->StartGame();
}
