// The windowed game's frame: one Frame() per display refresh, which takes the window's events, advances the world
// by the frame's game time (two world frames of it while the game's x2 is on), answers the quit question, draws and
// shows the picture. Frame() never waits for
// anything but the swap, so a browser's main loop (emscripten_set_main_loop) can call it as the desktop loop does.
#pragma once

#include "app/play/app_overlay.hpp"
#include "app/play/frame_clock.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/core/window.hpp"
#include "platform/core/world.hpp"

namespace app {

class PlayLoop {
public:
    PlayLoop(engine::World& world, engine::Window& window, engine::GlRenderer& renderer, bool showFrameStats);
    PlayLoop(const PlayLoop&) = delete;
    PlayLoop& operator=(const PlayLoop&) = delete;

    // One frame now; false once the player has chosen to quit.
    bool Frame();
    // One frame at now (seconds on a steady clock) with the window minimised or unfocused or not: what Frame()
    // does with the real clock and window.
    bool Frame(double now, bool windowPaused);
    // Frame(now, windowPaused) up to the swap that shows the picture: the window's events, the world, the drawing.
    void Draw(double now, bool windowPaused);

    // Game time stood still in the last frame: the window away, the quit question asked or the game paused.
    bool gameTimeStopped() const { return gameTimeStopped_; }
    // The window was minimised or unfocused in the last frame; the desktop loop then rests between frames.
    bool resting() const { return resting_; }
    AppOverlay& overlay() { return overlay_; }

private:
    engine::World& world_;
    engine::Window& window_;
    engine::GlRenderer& renderer_;
    AppOverlay overlay_;
    FrameClock clock_;
    bool gameTimeStopped_ = false;
    bool resting_ = false;
};

// Seconds on the steady clock.
double SteadySeconds();

}  // namespace app
