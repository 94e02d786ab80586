/*
 * Infers what happened to a minion by comparing the wave's count and the money with the values
 * remembered from the update before, while the level's end arrives as an event.
 */
#include "content/sound_cues.hpp"

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"

namespace content {

void PlayCue(std::string_view sound) { SoundManager::Cue(sound); }

void SoundCues::Start() {
    if (LevelManager::instance)
        LevelManager::instance->endGameEvent.AddListener([](bool won) { PlayCue(won ? "win" : "lose"); });
    Remember();
}

void SoundCues::Update() {
    const LevelManager* level = LevelManager::instance.get();
    const GameManager* game = GameManager::instance.get();
    if (!level || !game) return;
    // Both comparisons must precede Remember, which overwrites the old values. In an undecided
    // level, 10 minions falling to 9 as money goes from 50 to 55 plays "hit"; several removals in
    // one frame still play one cue.
    const bool removed = level->totalMinion < lastTotal_;
    const bool paid = game->money > lastMoney_;
    Remember();
    if (removed && !level->isOver && !level->isFail) PlayCue(paid ? "hit" : "queen-hurt");
}

void SoundCues::Remember() {
    if (LevelManager::instance) lastTotal_ = LevelManager::instance->totalMinion;
    if (GameManager::instance) lastMoney_ = GameManager::instance->money;
}

}  // namespace content
