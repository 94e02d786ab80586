#include "app/shot/level_player.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {
namespace {

// What sim allows for rounding when it compares game time with a timeline's time.
constexpr double kTimeSlack = 1e-9;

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
      timeline_(std::move(timeline)),
      timelineName_(std::move(timelineName)) {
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
                Fire(timeline_[next_++]);
        backend_.Step();
        stepped_ = true;
    }
}

void LevelPlayer::Fire(const TimelineAction& action) {
    switch (action.kind) {
        case TimelineAction::Kind::Tap:
            backend_.Tap(action.point);
            break;
        case TimelineAction::Kind::TapSpot:
            TapSpot(action);
            break;
        case TimelineAction::Kind::Press:
            Press(action);
            break;
        case TimelineAction::Kind::Key:
            backend_.PressKey(action.key);
            break;
    }
}

void LevelPlayer::TapSpot(const TimelineAction& action) {
    const int level = GameManager::instance ? GameManager::instance->level : 0;
    const content::Layout* layout = content_.FindLayout(LevelManager::LayoutNumber(level));
    const engine::Camera* camera = engine::Camera::main();
    if (!layout || !camera) {
        engine::Log::Warn(Where(action), ": tap-spot ", action.spot, ": no layout or camera in the scene; not tapped");
        return;
    }
    if (action.spot >= static_cast<int>(layout->buildSpots.size())) {
        engine::Log::Warn(Where(action), ": tap-spot ", action.spot, ": ", layout->file, " has ",
                          layout->buildSpots.size(), " build spots; not tapped");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(layout->buildSpots[static_cast<std::size_t>(action.spot)]);
    backend_.Tap(glm::vec2(screen));
}

// Presses the control of that name that a player could press now; says why when none can be.
void LevelPlayer::Press(const TimelineAction& action) {
    const Control& control = *action.control;
    engine::UiSystem& ui = world_.Get<engine::UiSystem>();
    std::optional<std::string> why;
    for (const auto& owned : world_.objects()) {
        if (owned->name != control.objectName) continue;
        engine::Button* button = owned->GetComponent<engine::Button>();
        if (!button) continue;
        std::string reason = ui.WhyNotPressable(*button);
        if (reason.empty()) {
            ui.PressButton(*button);
            return;
        }
        // Of several (the end panel's two variants), the one a player would see tells best why.
        if (!why || owned->activeInHierarchy()) why = std::move(reason);
    }
    if (!why) why = "the scene has no button named " + std::string(control.objectName);
    engine::Log::Warn(Where(action), ": press ", control.name, ": not pressed, ", *why);
}

std::string LevelPlayer::Where(const TimelineAction& action) const {
    return timelineName_ + ":" + std::to_string(action.line);
}

}  // namespace app
