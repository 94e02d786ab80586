// The rules a level keeps whatever the player does, checked frame by frame: money never below 0 (the game floors
// every charge at 0), the stored level never lowered, the banked money changed only with a raised stored level (it
// belongs to that level: a level played below the stored one stores nothing), and at most one outcome per level.
#pragma once

#include <cstdint>
#include <string>

namespace app {

enum class LevelOutcome { None, Won, Lost };

// The game's state after a frame, as far as the rules look at it.
struct RulesState {
    int money = 0;        ///< in-level money
    int storedMoney = 0;
    int storedLevel = 1;
    std::uint64_t levelIdentity = 0;  ///< which level manager plays: a scene reload makes a new one, a new level
    LevelOutcome outcome = LevelOutcome::None;
};

class LevelRules {
public:
    // What the frame broke, or nothing.
    std::string Check(const RulesState& state);
    // Whether the level playing now has been decided.
    bool decided() const { return outcome_ != LevelOutcome::None; }

private:
    bool started_ = false;
    int storedLevel_ = 0;
    int storedMoney_ = 0;
    std::uint64_t levelIdentity_ = 0;
    LevelOutcome outcome_ = LevelOutcome::None;
};

}  // namespace app
