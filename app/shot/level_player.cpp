#include "app/shot/level_player.hpp"

#include <memory>
#include <utility>

#include "game/flow/game_manager.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"

namespace app {
namespace {

// What sim allows for rounding when it compares game time with a timeline's time.
constexpr double kTimeSlack = 1e-9;

int CurrentLevel() { return GameManager::instance ? GameManager::instance->level : 0; }

}  // namespace

HeadlessStores::HeadlessStores() {
    engine::Storage::SetStore(std::make_unique<engine::MemoryStore>());
    engine::Device::SetVibration(std::make_unique<engine::RecordingVibration>());
}

HeadlessStores::~HeadlessStores() {
    engine::Device::SetVibration(nullptr);
    engine::Storage::SetStore(nullptr);
}

LevelPlayer::LevelPlayer(int level, std::uint64_t seed, std::vector<TimelineAction> timeline, std::string timelineName,
                         double framesPerSecond)
    : backend_(world_, static_cast<float>(1.0 / framesPerSecond), glm::ivec2(kSimScreen)),
      actor_(world_, backend_, content_, std::move(timelineName)),
      timeline_(std::move(timeline)) {
    world_.random().Seed(seed);
    content::ContentOptions options;
    options.level = level;
    content_ = content::RegisterContent(world_, options);
    world_.LoadSceneNow(0);
}

// Actions come due after a frame, as in sim: an action at 0 s acts after the first frame, and those due at the
// frame where a call stops act at the start of the next call.
void LevelPlayer::PlayTo(double seconds) {
    while (elapsed() < seconds - kTimeSlack) {
        if (stepped_)
            while (next_ < timeline_.size() && timeline_[next_].time <= elapsed() + kTimeSlack)
                actor_.Fire(timeline_[next_++], CurrentLevel());
        backend_.Step();
        stepped_ = true;
    }
}

}  // namespace app
