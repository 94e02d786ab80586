// Raised when a level ends: true for a won level, false for a lost one.
#pragma once

#include "platform/core/event.hpp"

class EndGameEvent : public engine::Event<bool> {};
