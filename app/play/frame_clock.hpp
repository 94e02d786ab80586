// How much game time one displayed frame advances: the real time since the previous frame, held to a tenth of a
// second so that a stall (a dragged window, a slow disk) never leaps the game ahead, and none at all while game
// time stops. Time keeps being measured while it stops, so the game resumes where it was, without a leap.
#pragma once

#include <optional>

namespace app {

inline constexpr double kMaxFrameTime = 0.1;  ///< seconds

// Game time stops while the window is minimised or not focused, and while the player is asked whether to quit.
bool GameTimeStops(bool windowPaused, bool askingToQuit);

class FrameClock {
public:
    // now: seconds on a steady clock. Returns the frame's game time in seconds; 0 on the first frame.
    float Tick(double now, bool stopped);

private:
    std::optional<double> last_;
};

}  // namespace app
