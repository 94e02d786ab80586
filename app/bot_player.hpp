// A player that `hueward sim --bot` sets in front of the game: told when each level's scene has started, and given
// its turn after every frame.
#pragma once

namespace app {

class BotPlayer {
public:
    virtual ~BotPlayer() = default;

    // A new level's scene has started.
    virtual void StartLevel(int level) = 0;
    // After each frame, with the seconds since the level's scene load.
    virtual void Act(double elapsed) = 0;
};

}  // namespace app
