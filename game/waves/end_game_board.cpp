#include "game/waves/end_game_board.hpp"

#include "game/flow/game_manager.hpp"

void EndGameBoard::Start() {
    const int level = GameManager::instance ? GameManager::instance->level : 0;
    // Level 1 has three empty slots, every later level six; a level below 1 keeps the scene's value.
    if (level == 1)
        emptySlot = 3;
    else if (level >= 2)
        emptySlot = 6;
    maxJelly = emptySlot;
}
