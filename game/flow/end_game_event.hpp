// Raised when a level ends: true for a won level, false for a lost one.
#pragma once

#include "platform/core/event.hpp"

class EndGameEvent : public engine::Event<bool> {};

// Why a level was lost, for the end panel to say.
enum class FailCause {
    Unknown,
    QueenOverrun,      ///< every slot quota of the queen used up
    BossReachedQueen,  ///< the boss walked into her
    MoneyShort,        ///< the wave used up below the money the level is judged by
};
