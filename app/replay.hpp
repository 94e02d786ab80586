// `hueward replay FILE`: plays a recorded run again with its inputs at their frames and checks that every level
// ends in the recorded state.
#pragma once

#include <ostream>
#include <string>

namespace app {

// 0 when every level ends as recorded; 1 at the first that does not, with its level and frame; 2 when the file
// cannot be read or is not a well-formed replay.
int RunReplay(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace app
