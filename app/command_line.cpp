#include "app/command_line.hpp"

#include "app/command_options.hpp"
#include "app/simulator.hpp"

namespace app {

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Command command = ParseCommandLine(args, out, err);
    switch (command.kind) {
        case Command::Kind::Exit:
            return command.exitCode;
        case Command::Kind::Sim:
            return RunSim(command.sim, out, err);
        case Command::Kind::Window:
            out << "hueward: the windowed game arrives in a later version; for now play headless with "
                   "`hueward sim` (see `hueward sim --help`).\n";
            return 0;
    }
    return 0;
}

}  // namespace app
