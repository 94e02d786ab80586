// The reference player of `hueward sim --bot auto`: presses start, follows the level-1 tutorial (the first spot
// and the red button), then keeps building turrets of the offered colours on the free build spots that cover the
// most path, as long as the money allows and, on a level judged by money, leaves enough to win; once the boss walks
// it only shoots the boss, at a human pace. It acts through the controls and taps a player has, at most one action
// at a time, and never uses the money key.
#pragma once

#include <optional>
#include <vector>

#include "app/boss_tapper.hpp"
#include "app/timeline_actor.hpp"
#include "content/content.hpp"

namespace app {

class AutoBot {
public:
    AutoBot(TimelineActor& actor, const content::Content& content);

    // A new level's scene has started.
    void StartLevel(int level);
    // After each frame, with the seconds since the level's scene load.
    void Act(double elapsed);

private:
    enum class Colour { Red, Purple, Green };

    void Build(double elapsed);
    std::optional<Colour> NextColour() const;
    std::optional<int> BestFreeSpot() const;
    int Cost(Colour colour) const;
    int Reserve() const;

    TimelineActor& actor_;
    const content::Content& content_;
    BossTapper boss_;
    int level_ = 0;
    bool started_ = false;
    std::vector<int> spotsByCover_;  // the layout's build spots, most path in range first
    std::optional<Colour> building_;  // the colour to press once the panel is open
    double nextActionAt_ = 0;
    int built_[3] = {0, 0, 0};
};

}  // namespace app
