// The figures of the frame-rate corner: the mean real time between frames and the draw calls of the latest
// frame, refreshed twice a second so that they can be read.
#pragma once

#include <optional>
#include <string>

namespace app {

class FrameStats {
public:
    static constexpr double kRefreshInterval = 0.5;  ///< seconds

    // Counts a frame shown at now (seconds on a steady clock) that took drawCalls; true when the figures were
    // refreshed by it.
    bool Add(double now, int drawCalls);

    double frameMilliseconds() const { return frameMilliseconds_; }
    int drawCalls() const { return drawCalls_; }
    // "16.7 ms  24 draw calls"; "-" until the first refresh.
    std::string Text() const;

private:
    std::optional<double> since_;
    int frames_ = 0;
    double frameMilliseconds_ = 0;
    int drawCalls_ = 0;
    bool refreshed_ = false;
};

}  // namespace app
