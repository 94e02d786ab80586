// The new player of `hueward sim --bot tutorial`: presses start, then does what the level-1 tutorial shows and
// nothing else. Once a hand has been shown for the reaction time it taps where the finger points, and again a beat
// later while the hand stays (a tap that met nothing yet, such as a button still fanning out); after the hint's tap
// opens the build panel it presses red there, as the hint asks.
#pragma once

#include <array>

#include "app/bot_player.hpp"
#include "app/timeline_actor.hpp"

namespace app {

class TutorialBot final : public BotPlayer {
public:
    static constexpr int kHands = 3;  ///< the first spot, the red button, the hint

    TutorialBot(TimelineActor& actor, double reaction) : actor_(actor), reaction_(reaction) {}

    void StartLevel(int level) override;
    void Act(double elapsed) override;

private:
    static constexpr int kHintHand = 2;

    // Where the hint's request stands.
    enum class Hint { Waiting, SpotTapped, RedTapped, Built };

    // True when it tapped a shown hand whose time has come.
    bool TapHand(double elapsed);
    // True when it tapped red on the panel the hint's tap opened.
    bool BuildForHint();

    TimelineActor& actor_;
    double reaction_;  // seconds from a hand's appearing to its tap
    bool started_ = false;
    std::array<double, kHands> shownAt_{};  // when each hand appeared; below 0 while it is hidden
    Hint hint_ = Hint::Waiting;
    double nextActionAt_ = 0;
};

}  // namespace app
