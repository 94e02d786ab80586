// `hueward` without a command: the game in a window, with the player's saved progress and the sound device.
#pragma once

#include <ostream>

#include "app/command_options.hpp"

namespace app {

// Returns the exit status: 0 after the player quits (or after the first frame, when measuring the start-up); 2 for
// an unusable option (nothing is opened or touched); 1 when no window with an OpenGL ES 3.0 context can be opened.
int RunPlay(const GameOptions& options, const PlayFlags& flags, std::ostream& out, std::ostream& err);

}  // namespace app
