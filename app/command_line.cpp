/*
 * Turns the arguments into one run and hands back its exit status. Parsing comes first and settles
 * help and faults by itself: they arrive as Kind::Exit with the code already chosen, so no game
 * starts for them.
 */
#include "app/command_line.hpp"

#include "app/command_options.hpp"
#include "app/play/play_command.hpp"
#include "app/shot/shot_command.hpp"
#include "app/replay.hpp"
#include "app/simulator.hpp"

namespace app {

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Command command = ParseCommandLine(args, out, err);
    switch (command.kind) {
        case Command::Kind::Exit:
            return command.exitCode;
        case Command::Kind::Sim:
            return RunSim(command.sim, out, err);
        case Command::Kind::Replay:
            return RunReplay(command.replayFile, out, err);
        case Command::Kind::Shot:
            return RunShot(command.shot, out, err);
        case Command::Kind::Window:
            return RunPlay(command.window, command.play, out, err);
    }
    // The switch has a case for each Kind; this return only covers a value outside the enum.
    return 0;
}

}  // namespace app
