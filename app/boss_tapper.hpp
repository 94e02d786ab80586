// The reference player's boss shots: while the boss stands on the screen and the level runs, a tap over it at a
// steady pace, by default one that a quick hand keeps up (7 a second, under the 8 that counts as human).
#pragma once

#include "app/timeline_actor.hpp"

namespace app {

class BossTapper {
public:
    static constexpr double kTapsPerSecond = 7;

    // early: how much sooner than due a tap may come, for a player who sees the game only every so many frames (at
    // x2, one world frame): the tap falls on the shown frame nearest its time, and the pace holds.
    explicit BossTapper(TimelineActor& actor, double tapsPerSecond = kTapsPerSecond, double early = 0)
        : actor_(actor), tapInterval_(1.0 / tapsPerSecond), early_(early) {}

    // A new level's scene has started.
    void StartLevel() { nextTapAt_ = 0; }
    // After each frame, with the seconds since the level's scene load. True while the boss is there to be shot:
    // the player's hand is busy with it then.
    bool Act(double elapsed, int level);

private:
    TimelineActor& actor_;
    double tapInterval_;  // seconds between taps
    double early_;
    double nextTapAt_ = 0;
};

}  // namespace app
