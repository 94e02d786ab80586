// The program's own interface over the game's: the question asked before quitting ("QUIT HUEWARD?" with YES and
// NO) and, when asked for, the frame-rate corner. It lives on a canvas of its own that is kept the last one, so
// it is drawn over the game's canvas and takes taps before it; a scene load takes the canvas with the scene, and
// it is built again at once, as it was.
//
// Keys while playing: Esc asks. While asking: Esc again (or YES) quits, Enter (or NO) plays on. Game time stops
// while the question is shown, and the full-screen shade under it keeps taps from reaching the game.
#pragma once

#include "app/play/frame_stats.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace app {

class AppOverlay {
public:
    AppOverlay(engine::World& world, bool showFrameStats);
    // Its buttons call back into it.
    AppOverlay(const AppOverlay&) = delete;
    AppOverlay& operator=(const AppOverlay&) = delete;

    // Call after every world frame: answers this frame's Esc and Enter, and keeps the canvas there and on top.
    void AfterFrame();
    // Esc or the window's close button: asks, or quits when already asking.
    void RequestQuit();
    // NO or Enter: back to the game.
    void Dismiss();

    bool asking() const { return asking_; }
    bool quitChosen() const { return quit_; }

    // Counts a shown frame; the corner's text follows twice a second.
    void AddFrame(double now, int drawCalls);
    const FrameStats& frameStats() const { return stats_; }

    engine::Canvas* canvas() const { return canvas_.get(); }

private:
    void Build();
    bool OnTop();

    engine::World& world_;
    bool showFrameStats_;
    bool asking_ = false;
    bool quit_ = false;
    FrameStats stats_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::GameObject> prompt_;
    engine::Ref<engine::Text> statsText_;
};

}  // namespace app
