// The game played without a window, as `hueward sim` and `hueward shot` play it: the stores it plays with, the
// world on the headless backend at the sim's screen size (or a picture's, for a shot), the content, and a timeline
// whose actions act after the frame at which they come due.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_options.hpp"
#include "app/timeline.hpp"
#include "app/timeline_actor.hpp"
#include "content/content.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"

namespace app {

// While it lives, the game's settings store is a file store in the data folder when one is given, else a fresh
// memory store (no player's progress is read or touched), and its vibrator records instead of buzzing; the
// platform's own come back when it goes.
class HeadlessStores {
public:
    explicit HeadlessStores(const std::optional<std::string>& dataDirectory = std::nullopt);
    ~HeadlessStores();
    HeadlessStores(const HeadlessStores&) = delete;
    HeadlessStores& operator=(const HeadlessStores&) = delete;
};

class HeadlessSession {
public:
    // The main scene is loaded at once. timelineName names the timeline in warnings ("play.txt:3: press start: ...").
    // screen is the world's screen in pixels; a timeline's taps, given on the sim's, fall at the same share of it.
    HeadlessSession(const GameOptions& options, std::uint64_t seed, double framesPerSecond, std::string timelineName,
                    glm::ivec2 screen = glm::ivec2(kSimScreen));

    // Plays a timeline, in time order, from now on: its times count from this moment, and its tap-spots name the build
    // spots of the level being played now. Actions still due of an earlier timeline are dropped.
    void StartTimeline(std::vector<TimelineAction> actions);
    // One world frame. A shown frame is one world frame, or two while the game's x2 is on (and not paused): the
    // actions that came due at the last shown frame act as the next one begins, and then its first world frame is
    // stepped. An action at 0 s acts after the first frame of its timeline. A hold keeps the actions after it
    // waiting while its seconds of shown frames pass.
    void Frame();
    // The last world frame ended a shown frame: where a player, or a bot, sees the game and acts.
    bool shownFrameEnded() const { return shownLeft_ == 0; }
    // The last world frame was held by a pause.
    bool lastFrameHeld() const { return lastHeld_; }
    // The game is paused and its timeline has nothing more that could resume it: nothing due, no hold running.
    bool Stalled() const;
    // An action acts now, as the timeline's own do (a replay's or a monkey's).
    void Act(const TimelineAction& action);
    // Told of every action as it acts, with the frame of the timeline it acts at.
    void SetActionListener(std::function<void(int frame, const TimelineAction&)> listener) {
        listener_ = std::move(listener);
    }
    // Frames stepped since the timeline started.
    int frame() const { return frame_; }

    // One frame with no timeline's actions, as between levels.
    void Step() { backend_.Step(); }

    // Seconds of game time since the timeline started.
    double elapsed() const { return world_.clock().time - timelineStart_; }

    engine::World& world() { return world_; }
    const content::Content& content() const { return content_; }
    TimelineActor& actor() { return actor_; }

private:
    HeadlessStores stores_;
    engine::World world_;
    engine::HeadlessBackend backend_;
    content::Content content_;
    TimelineActor actor_;
    void ActDue();

    std::vector<TimelineAction> timeline_;
    std::size_t next_ = 0;
    int holdLeft_ = 0;   // shown frames a hold still keeps the timeline waiting, after this one
    int shownLeft_ = 0;  // world frames of the shown frame still to step
    bool lastHeld_ = false;
    bool stepped_ = false;
    double timelineStart_ = 0;
    int timelineLevel_ = 0;
    int frame_ = 0;
    std::function<void(int, const TimelineAction&)> listener_;
};

}  // namespace app
