/*
 * Runs the game frame by frame without a window and feeds it a timeline of actions. The stores are
 * swapped in before the world is built, and being the first member they outlive it. Frame() counts
 * world frames down within a shown frame, and at the start of the next one ActDue() fires what has
 * come due through Act(), which tells the listener before the actor. Due times are measured on the
 * world's clock from StartTimeline().
 */
#include "app/headless_session.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/ui/pause_menu.hpp"
#include "platform/core/time.hpp"
#include "platform/device/device.hpp"
#include "platform/device/silent_vibration.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"

namespace app {

HeadlessStores::HeadlessStores(const std::optional<std::string>& dataDirectory) {
    if (dataDirectory)
        engine::Storage::SetStore(std::make_unique<engine::FileStore>(
            std::filesystem::path(*dataDirectory), engine::StoreFileCalls::System(), DataManager::StoredRanges()));
    else
        engine::Storage::SetStore(std::make_unique<engine::MemoryStore>());
    engine::Device::SetVibration(std::make_unique<engine::SilentVibration>());
}

HeadlessStores::~HeadlessStores() {
    engine::Device::SetVibration(nullptr);
    engine::Storage::SetStore(nullptr);
}

HeadlessSession::HeadlessSession(const GameOptions& options, std::uint64_t seed, double framesPerSecond,
                                 std::string timelineName, glm::ivec2 screen)
    : stores_(options.dataDirectory),
      backend_(world_, static_cast<float>(1.0 / framesPerSecond), screen),
      actor_(world_, backend_, content_, std::move(timelineName)) {
    // Seeding comes before the content and scene load, so any random draw made during them already
    // follows the seed.
    world_.random().Seed(seed);
    content_ = content::RegisterContent(world_, options.content);
    world_.LoadSceneNow(0);
    engine::Device::vibration(world_);  // installs the vibrator now rather than at the first buzz mid-level
}

void HeadlessSession::StartTimeline(std::vector<TimelineAction> actions) {
    timeline_ = std::move(actions);
    next_ = 0;
    holdLeft_ = 0;
    // Zero makes the next Frame() open a new shown frame, even if the earlier timeline stopped
    // halfway through one.
    shownLeft_ = 0;
    stepped_ = false;
    frame_ = 0;
    timelineStart_ = world_.clock().time;
    timelineLevel_ = GameManager::instance ? GameManager::instance->level : 0;
}

void HeadlessSession::Frame() {
    if (shownLeft_ == 0) {
        if (stepped_) ActDue();
        const PauseMenu* menu = PauseMenu::instance.get();
        shownLeft_ = menu ? menu->worldFramesPerShown() : 1;
    }
    // Read after the actions and before the step, so a pause or resume fired just now counts for
    // this frame.
    lastHeld_ = world_.paused();
    backend_.Step();
    stepped_ = true;
    ++frame_;
    --shownLeft_;
}

// At 60 frames a second a hold of 0.5 s is 30 shown frames: this one, then 29 counted down here.
// Even a hold of 0 s takes one.
void HeadlessSession::ActDue() {
    if (holdLeft_ > 0) {
        --holdLeft_;
        return;
    }
    while (next_ < timeline_.size() && timeline_[next_].time <= elapsed() + engine::kTimeTolerance) {
        const TimelineAction& action = timeline_[next_++];
        if (action.kind != TimelineAction::Kind::Hold) {
            Act(action);
            continue;
        }
        // This shown frame is the hold's first.
        holdLeft_ = std::max(static_cast<int>(std::lround(action.seconds / backend_.frameTime())), 1) - 1;
        return;
    }
}

// The clock stands still during a pause, so an action not yet due would never become due.
bool HeadlessSession::Stalled() const {
    const bool due = next_ < timeline_.size() && timeline_[next_].time <= elapsed() + engine::kTimeTolerance;
    return world_.paused() && holdLeft_ == 0 && !due;
}

void HeadlessSession::Act(const TimelineAction& action) {
    if (listener_) listener_(frame_, action);
    actor_.Fire(action, timelineLevel_);
}

}  // namespace app
