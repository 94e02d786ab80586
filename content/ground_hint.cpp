/*
 * Remembers that the hand has been active, so a hand still waiting to be shown does not switch the
 * hint off.
 */
#include "content/ground_hint.hpp"

#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"

namespace content {

void GroundHint::LateUpdate() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level || level->hand.size() <= kHand || !level->hand[kHand]) return;
    if (level->hand[kHand]->activeSelf())
        handShown_ = true;
    else if (handShown_)
        gameObject().SetActive(false);
}

}  // namespace content
