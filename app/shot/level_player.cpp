/*
 * Builds a headless session for a preset level, hands it the timeline, and steps frames until the
 * asked game time has passed.
 */
#include "app/shot/level_player.hpp"

#include <utility>

#include "platform/core/time.hpp"

namespace app {
namespace {

GameOptions PresetLevel(int level) {
    GameOptions options;
    options.content.level = level;
    return options;
}

}  // namespace

LevelPlayer::LevelPlayer(int level, std::uint64_t seed, std::vector<TimelineAction> timeline, std::string timelineName,
                         double framesPerSecond, glm::ivec2 screen)
    : session_(PresetLevel(level), seed, framesPerSecond, std::move(timelineName), screen) {
    session_.StartTimeline(std::move(timeline));
}

// Game time stops growing in a stalled session, so without that test this loop would not end.
void LevelPlayer::PlayTo(double seconds) {
    while (elapsed() < seconds - engine::kTimeTolerance && !session_.Stalled()) session_.Frame();
}

}  // namespace app
