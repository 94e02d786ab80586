// The program's command line: the windowed game, `sim` or `shot`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// args as main gets them, the program name first. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
