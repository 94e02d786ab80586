// What the command line asks for: the windowed game, a headless simulation or a screenshot, with their options.
// Everything is parsed and checked here, before anything opens the settings store.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "devtools/device_info.hpp"

namespace app {

// What every command that plays the game takes: the preset level and mode switches the scene sets on
// GameManager, and where the settings file lives.
struct GameOptions {
    content::ContentOptions content;
    std::optional<std::string> dataDirectory;  ///< where the settings file lives; see each command
};

enum class Until { Won, Lost, Over, Seconds };
enum class Bot { None, Idle, Auto, Tutorial };

// The longest a simulated level runs, in seconds of game time.
inline constexpr double kMaxLevelSeconds = 600;

struct SimOptions {
    GameOptions game;
    int levels = 1;
    std::uint64_t seed = 1;
    double fps = 60;
    int speed = 1;  ///< world frames for each frame shown, where the bots look and act: 2 plays every level at x2
    Bot bot = Bot::None;
    double tapRate = 7;   ///< the auto bot's boss taps a second
    double reaction = 0;  ///< seconds the tutorial bot waits after a hand appears before it taps
    std::optional<std::string> inputFile;
    Until until = Until::Over;
    double untilSeconds = kMaxLevelSeconds;  ///< for Until::Seconds; otherwise the cap
    bool reportJson = false;
    std::optional<std::string> traceFile;
    std::optional<std::string> stateTraceFile;  ///< a line a frame: the hash of the turrets' and projectiles' state
    std::optional<std::string> recordFile;  ///< where the run is recorded for `hueward replay`
    std::optional<std::uint64_t> monkeySeed;  ///< random taps and keys from this seed, monkeyEvents of them
    int monkeyEvents = 1000;
    int memoryEvery = 0;  ///< when above 0: the resident memory is said after every memoryEvery levels
};

// Sets sim.until (and untilSeconds) from "won", "lost", "over" or a number of seconds of game time; returns what
// is wrong, or nothing.
std::string ReadUntil(const std::string& text, SimOptions& sim);

// A picture of one level at a moment of game time, played headless as `sim` plays it.
struct ShotOptions {
    int level = 1;
    double at = 0;  ///< seconds of game time from the level's scene load
    std::optional<std::string> inputFile;
    DeviceInfo device = DeviceInfo::custom;
    glm::ivec2 size{1080, 1920};  ///< pixels, for DeviceInfo::custom
    std::uint64_t seed = 1;
    std::string outFile;
};

// The windowed game's own switches.
struct PlayFlags {
    bool showFrameStats = false;  ///< frame time and draw calls in a corner
    bool measureStartup = false;  ///< print the start-up's stages at the first presented frame and quit
};

struct Command {
    enum class Kind { Window, Sim, Shot, Replay, Exit } kind = Kind::Window;
    GameOptions window;
    PlayFlags play;  ///< for Kind::Window
    SimOptions sim;
    ShotOptions shot;
    std::string replayFile;  ///< Replay: the recorded run
    int exitCode = 0;  ///< for Kind::Exit: 0 after --help, 2 after a bad option
};

// Parses argv; help goes to out, faults to err (Kind::Exit with code 2).
Command ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// False, with the fault written to err, when --data-dir names something that is not a folder (one that is not
// there yet is made).
bool DataDirectoryUsable(const GameOptions& options, std::ostream& err);

}  // namespace app
