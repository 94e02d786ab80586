/*
 * Rewrites the label from the game manager's money each frame, changed or not.
 */
#include "game/ui/money_panel.hpp"

#include "game/flow/game_manager.hpp"
#include "platform/ui/number_format.hpp"
#include "platform/ui/text.hpp"

void MoneyPanel::Update() {
    if (moneyText && GameManager::instance) moneyText->text = engine::FormatNumber0(GameManager::instance->money);
}
