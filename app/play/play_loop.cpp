#include "app/play/play_loop.hpp"

#include <chrono>

#include "game/ui/pause_menu.hpp"

namespace app {

PlayLoop::PlayLoop(engine::World& world, engine::Window& window, engine::GlRenderer& renderer, bool showFrameStats)
    : world_(world), window_(window), renderer_(renderer), overlay_(world, showFrameStats) {}

bool PlayLoop::Frame() { return Frame(SteadySeconds(), window_.paused()); }

bool PlayLoop::Frame(double now, bool windowPaused) {
    Draw(now, windowPaused);
    window_.SwapBuffers();
    return !overlay_.quitChosen();
}

void PlayLoop::Draw(double now, bool windowPaused) {
    window_.PollEvents();
    if (window_.TakeCloseRequest()) overlay_.RequestQuit();
    resting_ = windowPaused;
    gameTimeStopped_ = GameTimeStops(windowPaused, overlay_.asking()) || world_.paused();
    const float frameTime = clock_.Tick(now, gameTimeStopped_);
    world_.Frame(frameTime);
    overlay_.AfterFrame();
    // At x2 a second world frame of the same length follows, unless the first stopped game time.
    const PauseMenu* menu = PauseMenu::instance.get();
    if (menu && menu->worldFramesPerShown() == 2 && !GameTimeStops(windowPaused, overlay_.asking())) {
        world_.Frame(frameTime);
        overlay_.AfterFrame();
    }
    overlay_.AddFrame(now, renderer_.stats().drawCalls);
    // At most two pixels a point: a screen of more draws more pixels for a picture that looks the same.
    constexpr float kMostPixelsPerPoint = 2;
    const float density = window_.pixelsPerPoint();
    renderer_.Render(world_, window_.frame(), density > kMostPixelsPerPoint ? kMostPixelsPerPoint / density : 1.0f);
}

double SteadySeconds() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace app
