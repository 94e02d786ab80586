// One level played headless the way `hueward sim` plays it, to a moment of game time: the timeline's actions and
// nothing else act, no bot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "app/timeline.hpp"
#include "content/content.hpp"
#include "platform/core/world.hpp"

namespace app {

class LevelPlayer {
public:
    // timelineName names the timeline in warnings ("play.txt:3: press start: not pressed, ..."); screen is the
    // pixels of the screen the level is played on (HeadlessSession).
    LevelPlayer(int level, std::uint64_t seed, std::vector<TimelineAction> timeline, std::string timelineName,
                double framesPerSecond = 60, glm::ivec2 screen = glm::ivec2(kSimScreen));

    // Plays on until seconds of game time have passed since the scene load; at once when they already have. The
    // actions due at the frame where a call stops act at the start of the next call. A pause that nothing in the
    // timeline resumes stops it where game time stands, on the paused game.
    void PlayTo(double seconds);
    double elapsed() const { return session_.elapsed(); }

    engine::World& world() { return session_.world(); }
    const content::Content& content() const { return session_.content(); }

private:
    HeadlessSession session_;
};

}  // namespace app
