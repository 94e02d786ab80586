/*
 * Decides, frame by frame, whether a boss tap is due and hands it to the actor.
 */
#include "app/boss_tapper.hpp"

#include "game/flow/level_manager.hpp"

namespace app {

bool BossTapper::Act(double elapsed, int level) {
    const LevelManager* manager = LevelManager::instance.get();
    if (!manager || manager->isOver || !BossTapPoint()) return false;
    // The 1e-9 keeps rounding in elapsed from pushing a due tap to the next frame.
    if (elapsed + early_ + 1e-9 >= nextTapAt_) {
        TimelineAction tap;
        tap.time = elapsed;
        tap.kind = TimelineAction::Kind::TapBoss;
        actor_.Fire(tap, level);
        nextTapAt_ = elapsed + tapInterval_;
    }
    return true;
}

}  // namespace app
