/*
 * Compares each frame's state with the one remembered from the frame before and returns the first
 * broken rule as text, or an empty string. A state that breaks a rule on money or stored values is
 * not remembered, so later checks still compare with the last good one.
 */
#include "app/level_rules.hpp"

namespace app {
namespace {

const char* Name(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Won:
            return "won";
        case LevelOutcome::Lost:
            return "lost";
        case LevelOutcome::None:
            break;
    }
    return "undecided";
}

}  // namespace

std::string LevelRules::Check(const RulesState& state) {
    if (state.money < 0) return "the level's money fell to " + std::to_string(state.money);
    if (state.storedMoney < 0) return "the stored money fell to " + std::to_string(state.storedMoney);
    if (started_ && state.storedLevel < storedLevel_)
        return "the stored level fell from " + std::to_string(storedLevel_) + " to " + std::to_string(state.storedLevel);
    // With level 3 and 50 stored, level 4 with 80 passes, but level 3 with 80 is reported.
    if (started_ && state.storedLevel == storedLevel_ && state.storedMoney != storedMoney_)
        return "the stored money changed from " + std::to_string(storedMoney_) + " to " +
               std::to_string(state.storedMoney) + " while the stored level stayed " + std::to_string(storedLevel_);
    started_ = true;
    storedLevel_ = state.storedLevel;
    storedMoney_ = state.storedMoney;
    // Must precede the outcome check, or a new level's undecided start would count as a changed
    // result.
    if (state.levelIdentity != levelIdentity_) {
        levelIdentity_ = state.levelIdentity;
        outcome_ = LevelOutcome::None;
    }
    if (outcome_ != LevelOutcome::None && state.outcome != outcome_)
        return std::string("the level, ") + Name(outcome_) + " already, is now " + Name(state.outcome);
    outcome_ = state.outcome;
    return {};
}

}  // namespace app
