/*
 * Notes the start first, then returns the command line's result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/play/startup_timer.hpp"

int main(int argc, char** argv) {
    app::NoteProcessStart();
    const std::vector<std::string> args(argv, argv + argc);
    return app::RunCommandLine(args, std::cout, std::cerr);
}
