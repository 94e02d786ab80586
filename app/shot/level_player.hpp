// One level played headless the way `hueward sim` plays it: the main scene at the sim's screen size, frames of a
// fixed length, and after each frame the timeline's actions that have come due. Nothing else acts: no bot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/timeline.hpp"
#include "app/timeline_actor.hpp"
#include "content/content.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"

namespace app {

// While it lives, the game's stores are a fresh memory store (no player's progress is read or touched) and a
// recording vibrator; the platform's own come back when it goes.
class HeadlessStores {
public:
    HeadlessStores();
    ~HeadlessStores();
    HeadlessStores(const HeadlessStores&) = delete;
    HeadlessStores& operator=(const HeadlessStores&) = delete;
};

class LevelPlayer {
public:
    // timelineName names the timeline in warnings ("play.txt:3: press start: not pressed, ...").
    LevelPlayer(int level, std::uint64_t seed, std::vector<TimelineAction> timeline, std::string timelineName,
                double framesPerSecond = 60);

    // Plays on until seconds of game time have passed since the scene load; at once when they already have.
    void PlayTo(double seconds);
    double elapsed() const { return world_.clock().time; }

    engine::World& world() { return world_; }
    const content::Content& content() const { return content_; }

private:
    HeadlessStores stores_;
    engine::World world_;
    engine::HeadlessBackend backend_;
    content::Content content_;
    TimelineActor actor_;
    std::vector<TimelineAction> timeline_;
    std::size_t next_ = 0;
    bool stepped_ = false;
};

}  // namespace app
