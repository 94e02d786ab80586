/*
 * Averages frame times over windows of at least kRefreshInterval; Text() shows the last finished
 * window.
 */
#include "app/play/frame_stats.hpp"

#include <cstdio>

namespace app {

bool FrameStats::Add(double now, int drawCalls) {
    if (!since_) {
        since_ = now;
        return false;
    }
    ++frames_;
    if (now - *since_ < kRefreshInterval) return false;
    // The frame that opened the first window was not counted, so frames_ counts gaps: 25 over 0.5
    // s give 20.0 ms.
    frameMilliseconds_ = (now - *since_) * 1000.0 / frames_;
    drawCalls_ = drawCalls;
    since_ = now;
    frames_ = 0;
    refreshed_ = true;
    return true;
}

std::string FrameStats::Text() const {
    if (!refreshed_) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms  %d draw calls", frameMilliseconds_, drawCalls_);
    return text;
}

}  // namespace app
