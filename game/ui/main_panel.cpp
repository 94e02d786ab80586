/*
 * Fills the level and money labels from the game manager and hands the start button's press to the
 * level manager, each only when that manager exists.
 */
#include "game/ui/main_panel.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/ui/text.hpp"

void MainPanel::Start() {
    if (!GameManager::instance) return;
    if (levelText) levelText->text = "LEVEL " + std::to_string(GameManager::instance->level);
    if (moneyText) moneyText->text = std::to_string(GameManager::instance->money);
}

void MainPanel::OnPressStart() {
    if (LevelManager::instance) LevelManager::instance->StartGame();
}
