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
    // The actions that came due at the last frame act, then the world steps one frame. An action at 0 s acts after
    // the first frame of its timeline.
    void Frame();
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
    std::vector<TimelineAction> timeline_;
    std::size_t next_ = 0;
    bool stepped_ = false;
    double timelineStart_ = 0;
    int timelineLevel_ = 0;
    int frame_ = 0;
    std::function<void(int, const TimelineAction&)> listener_;
};

}  // namespace app
