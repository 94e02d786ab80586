// The headless simulation behind `hueward sim`: plays levels in a row on the real frame loop, replays the
// timeline and the bot's presses, and reports every level.
#pragma once

#include <ostream>

#include "app/command_options.hpp"

namespace app {

// Returns the program's exit status: 0, or 2 when an input file, the trace file or the data folder is unusable
// (the settings store is then never opened).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
