/*
 * Parses the arguments into a Command, runs the one mode its kind names, then checks that the
 * output got out. Help, version and bad options come back as kind Exit with their text already
 * printed, so they go through the same final flush.
 */
#include "app/command_line.hpp"

#include <cerrno>
#include <cstring>

#include "app/command_options.hpp"
#include "app/play/play_command.hpp"
#include "app/shot/shot_command.hpp"
#include "app/replay.hpp"
#include "app/simulator.hpp"

namespace app {

namespace {

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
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
    return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const int status = RunCommand(ParseCommandLine(args, out, err), out, err);
    // A report or a help text that never reached its reader (a full disk) is a failure too.
    errno = 0;
    // The stream also tests false after an earlier failed write, not just this flush. errno was
    // cleared so that no stale reason is printed.
    if (out.flush()) return status;
    err << "hueward: cannot write to standard output";
    if (errno != 0) err << ": " << std::strerror(errno);
    err << "\n";
    // A failed run keeps its own status; only a success turns into 2.
    return status != 0 ? status : 2;
}

}  // namespace app
