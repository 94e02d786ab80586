// The reference player of `hueward sim --bot auto`: presses start, follows the level-1 tutorial (the first spot
// and the red button), then keeps building turrets of the offered colours on the free build spots that cover the
// most path, as long as the money allows and, on a level judged by money, leaves enough to win; there, once the
// whole wave has walked past a turret, it razes that turret for its refund. Once the boss walks it only shoots the
// boss, at a human pace (7 taps a second unless told otherwise). It acts through the controls and taps a player
// has, at most one action at a time, and never uses the money key.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "app/boss_tapper.hpp"
#include "app/bot_player.hpp"
#include "app/timeline_actor.hpp"
#include "content/content.hpp"

namespace app {

class AutoBot final : public BotPlayer {
public:
    // tapsPerSecond: the pace of its boss shots; tapEarly: see BossTapper.
    AutoBot(TimelineActor& actor, const content::Content& content, double tapsPerSecond = BossTapper::kTapsPerSecond,
            double tapEarly = 0);

    void StartLevel(int level) override;
    void Act(double elapsed) override;

private:
    enum class Colour { Red, Purple, Green };

    void Build(double elapsed);
    // On a level judged by money, a turret that every minion of the wave has passed is razed for its refund.
    bool RazePassedTurret(double elapsed);
    int Progress(glm::vec2 ground) const;
    std::optional<Colour> NextColour() const;
    std::optional<int> BestFreeSpot() const;
    int Cost(Colour colour) const;
    int Reserve() const;

    TimelineActor& actor_;
    const content::Content& content_;
    BossTapper boss_;
    int level_ = 0;
    bool started_ = false;
    std::vector<glm::vec2> spots_;    // the layout's build spots on the ground
    std::vector<glm::vec2> path_;     // the path, sampled evenly on the ground
    std::vector<int> tutorSpots_;     // level 1: the spots the tutorial's hands point at, in turn
    std::optional<Colour> building_;  // the colour to press once the panel is open
    bool razing_ = false;             // a turret is selected: press raze next
    double nextActionAt_ = 0;
    int built_[3] = {0, 0, 0};
};

}  // namespace app
