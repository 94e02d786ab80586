// What the command line asks for: the windowed game or a headless simulation, with their options.
// Everything is parsed and checked here, before anything opens the settings store.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// The mode switches and preset level that the scene sets on GameManager.
struct GameOptions {
    int level = -1;  ///< -1: the stored level
    bool stickMan = false;
    bool jumpToQueen = false;
    bool killAll = false;
    std::optional<std::string> dataDirectory;  ///< where the settings file lives; see each command
};

enum class Until { Won, Lost, Over, Seconds };
enum class Bot { None, Idle };

// The longest a simulated level runs, in seconds of game time.
inline constexpr double kMaxLevelSeconds = 600;

struct SimOptions {
    GameOptions game;
    int levels = 1;
    std::uint64_t seed = 1;
    double fps = 60;
    Bot bot = Bot::None;
    std::optional<std::string> inputFile;
    Until until = Until::Over;
    double untilSeconds = kMaxLevelSeconds;  ///< for Until::Seconds; otherwise the cap
    bool reportJson = false;
    std::optional<std::string> traceFile;
};

struct Command {
    enum class Kind { Window, Sim, Exit } kind = Kind::Window;
    GameOptions window;
    SimOptions sim;
    int exitCode = 0;  ///< for Kind::Exit: 0 after --help, 2 after a bad option
};

// Parses argv; help goes to out, faults to err (Kind::Exit with code 2).
Command ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
