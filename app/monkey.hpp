// `hueward sim --monkey SEED --events N`: random taps and keys everywhere (the screen, the build spots, the turrets
// standing, the boss, every control by name) while levels play one after another, with the level rules checked
// after every frame.
#pragma once

#include <ostream>
#include <vector>

#include "app/command_options.hpp"
#include "app/simulator.hpp"
#include "app/timeline.hpp"

namespace app {

// 0 when the events were sent with every rule holding; 1 at the first broken rule, said on err with the level,
// the frame and the last events. more (when given) watches the run too; progress tells how its saves fared.
int RunMonkey(const SimOptions& options, std::vector<TimelineAction> timeline, std::ostream* trace, std::ostream& out,
              std::ostream& err, SimHooks* more, ProgressOutcome& progress);

}  // namespace app
