// The reference player's boss shots: while the boss stands on the screen and the level runs, a tap over it at a
// steady pace that a quick hand keeps up (7 a second, under the 8 that counts as human).
#pragma once

#include "app/timeline_actor.hpp"

namespace app {

class BossTapper {
public:
    static constexpr double kTapInterval = 1.0 / 7;  ///< seconds between taps

    explicit BossTapper(TimelineActor& actor) : actor_(actor) {}

    // A new level's scene has started.
    void StartLevel() { nextTapAt_ = 0; }
    // After each frame, with the seconds since the level's scene load. True while the boss is there to be shot:
    // the player's hand is busy with it then.
    bool Act(double elapsed, int level);

private:
    TimelineActor& actor_;
    double nextTapAt_ = 0;
};

}  // namespace app
