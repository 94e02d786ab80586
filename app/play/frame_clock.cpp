/*
 * Turns successive clock readings into game time, with last_ as the only state between ticks.
 */
#include "app/play/frame_clock.hpp"

#include <algorithm>

namespace app {

bool GameTimeStops(bool windowPaused, bool askingToQuit) { return windowPaused || askingToQuit; }

float FrameClock::Tick(double now, bool stopped) {
    // A now behind last_ gives 0, and a gap of 0.35 s gives 0.1.
    const double since = last_ ? std::clamp(now - *last_, 0.0, kMaxFrameTime) : 0.0;
    last_ = now;
    return stopped ? 0.0f : static_cast<float>(since);
}

}  // namespace app
