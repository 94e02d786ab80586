/*
 * Turns the argument list into a Command that says what to run, or into kind Exit with a status
 * when nothing is to run. CLI11 writes most options straight into the Command's fields; bot,
 * until, report and device stay text until CheckSim and CheckShot read them after the parse and
 * refuse options that do not go together. These readers return an error message, empty on success,
 * and ParseCommandLine prints it. Options must be declared before the number checks are attached,
 * and both must come before the parse. DataDirectoryUsable is a separate test of the chosen
 * settings folder.
 */
#include "app/command_options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "app/timeline.hpp"
#include "game/flow/data_manager.hpp"

namespace app {
namespace {

// CLI11 reads "0x10" and "010" as numbers in other bases, a whole number too large for its type as the largest one,
// and lets "nan" through a range: number options take decimal digits for a whole number, a finite number otherwise.
CLI::Validator DecimalWholeNumber(bool isUnsigned) {
    // The validator rewrites the option's text as well as judging it, so later checks and the
    // conversion see the cleaned form: "007" becomes "7", and "-05" becomes "-5", which passes for
    // a signed option and is refused for an unsigned one. Returning an empty string means the text
    // is accepted.
    return CLI::Validator(
        [isUnsigned](std::string& text) -> std::string {
            const bool negative = !text.empty() && text[0] == '-';
            // Just one leading minus is taken off, so "--5" leaves "-5" and fails the digit test
            // below, as do "+5", "0x10" and a lone "-".
            const std::string digits = text.substr(negative ? 1 : 0);
            if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return "\"" + text + "\" is not a whole number in decimal digits";
            // Leading zeros would read as octal.
            const std::size_t first = digits.find_first_not_of('0');
            // Text made of zeros alone has no first significant digit, and substr would throw on
            // npos. "000" and "-0" both become "0", so a minus zero passes for unsigned options
            // too.
            if (first == std::string::npos) {
                text = "0";
                return {};
            }
            text = (negative ? "-" : "") + digits.substr(first);
            // A signed number leaves here with only its form checked; its size is left to the
            // option's own checks.
            if (!isUnsigned) return {};
            if (negative) return text + " is below 0";
            // strtoull sets errno on overflow but does not clear it on success, so it must be
            // zeroed first. The parsed value is dropped: the call only tests the range, and with a
            // 64-bit type 18446744073709551615 passes while 18446744073709551616 does not.
            errno = 0;
            std::strtoull(text.c_str(), nullptr, 10);
            if (errno == ERANGE)
                return text + " is above the largest whole number it can be, " +
                       std::to_string(std::numeric_limits<unsigned long long>::max());
            return {};
        },
        "");
}

CLI::Validator FiniteNumber() {
    // Judges the text without changing it; the option's own conversion still reads the number
    // afterwards.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so "5s" leaves end at the "s" and
            // is refused. Empty text needs its own test, since there end already points at the
            // terminator. "1e999" overflows to infinity and fails isfinite, as "nan" and "inf" do.
            if (text.empty() || *end != '\0' || !std::isfinite(value)) return "\"" + text + "\" is not a finite number";
            return {};
        },
        "");
}

// Every number option of the command and its subcommands, whoever added it, takes only plain numbers; these checks
// come before the option's own (a range, say).
void AcceptPlainNumbersOnly(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        // "INT", or "INT:INT in [1 - 1000]" with the option's own checks.
        const std::string fullType = option->get_type_name();
        // Without a colon, find gives npos and substr keeps the whole name, so options with and
        // without checks of their own are matched alike.
        const std::string type = fullType.substr(0, fullType.find(':'));
        if (type == "INT" || type == "UINT")
            option->transform(DecimalWholeNumber(type == "UINT"));
        else if (type == "FLOAT")
            option->transform(FiniteNumber());
    }
    // The filter that accepts everything matters: without a filter CLI11 lists just the
    // subcommands already parsed, and this runs before the parse, when there are none.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) AcceptPlainNumbersOnly(*sub);
}

// Shared by the window and `sim`, each with its own GameOptions. The options hold references into
// game, so it must outlive the parse.
void AddGameOptions(CLI::App& app, GameOptions& game, const std::string& dataDirHelp) {
    content::ContentOptions& scene = game.content;
    app.add_option("--level", scene.level, "Level to play, from 1 (default: the stored level)")
        ->check(CLI::Range(1, DataManager::kMaxLevel));
    app.add_flag("--stick-man", scene.stickMan,
                 "Stick-man mode: stick-man minions, no boss, every level judged by money");
    app.add_flag("--jump-to-queen", scene.jumpToQueen, "Jump-to-queen mode: the boss leaps onto the queen");
    app.add_flag("--kill-all", scene.killAll, "Kill-all mode: the turrets fire one volley that wins the level");
    app.add_flag("--raze-mode", scene.razeMode, "Raze mode: every turret shows its raze footer; taps select, never build");
    app.add_option("--data-dir", game.dataDirectory, dataDirHelp);
}

}  // namespace

// Reads the three words first and takes anything else as seconds. Returns an error message, or an
// empty string on success; sim is written only once the text has passed, so a refused value leaves
// it as it was.
std::string ReadUntil(const std::string& text, SimOptions& sim) {
    if (text == "won")
        sim.until = Until::Won;
    else if (text == "lost")
        sim.until = Until::Lost;
    else if (text == "over")
        sim.until = Until::Over;
    else {
        char* end = nullptr;
        errno = 0;
        const double seconds = std::strtod(text.c_str(), &end);
        // errno catches numbers too large or too small for a double, and the end test catches text
        // such as "10s" or "abc".
        if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(seconds))
            return "--until: expected won, lost, over or a number of seconds, got \"" + text + "\"";
        // Zero is refused and the upper limit itself is allowed. Both comparisons rely on the test
        // above having ruled out nan, which would slip through them.
        if (seconds <= 0 || seconds > kMaxLevelSeconds)
            return "--until: seconds must be above 0 and at most " + std::to_string(int(kMaxLevelSeconds)) + ", got " +
                   text;
        sim.until = Until::Seconds;
        sim.untilSeconds = seconds;
    }
    return {};
}

namespace {

// Matches the exact spelling, case included, and leaves sim.bot alone when nothing matches.
std::string ReadBot(const std::string& text, SimOptions& sim) {
    if (text == "idle") {
        sim.bot = Bot::Idle;
        return {};
    }
    if (text == "auto") {
        sim.bot = Bot::Auto;
        return {};
    }
    if (text == "tutorial") {
        sim.bot = Bot::Tutorial;
        return {};
    }
    return "--bot: expected idle, auto or tutorial, got \"" + text + "\"";
}

std::string ReadDevice(const std::string& text, ShotOptions& shot) {
    static constexpr std::pair<const char*, DeviceInfo> kDevices[] = {
        {"custom", DeviceInfo::custom},
        {"iPhone_5_5", DeviceInfo::iPhone_5_5},
        {"iPhone_6_5", DeviceInfo::iPhone_6_5},
        {"iPad", DeviceInfo::iPad},
    };
    // The names are compared exactly, so "iPad" is found and "ipad" falls through to the error. A
    // new device needs a row in the table and its name in that message and in the help text.
    for (const auto& [name, device] : kDevices)
        if (text == name) {
            shot.device = device;
            return {};
        }
    return "--device: expected custom, iPhone_5_5, iPhone_6_5 or iPad, got \"" + text + "\"";
}

// The sim options that CLI11 reads as text, and the bots' own options; returns what is wrong, or nothing.
std::string CheckSim(const std::string& bot, const std::string& until, const std::string& report, bool tapRate,
                     bool reaction, SimOptions& sim) {
    // The first fault found wins, since each later step runs only while fault is empty. The bot
    // has to be read first because the --tap-rate and --reaction tests look at sim.bot. Empty text
    // leaves the default in place.
    std::string fault;
    if (!bot.empty()) fault = ReadBot(bot, sim);
    if (fault.empty() && tapRate && sim.bot != Bot::Auto) fault = "--tap-rate: sets the boss taps of --bot auto only";
    if (fault.empty() && reaction && sim.bot != Bot::Tutorial)
        fault = "--reaction: sets the pause of --bot tutorial only";
    if (fault.empty() && !until.empty()) fault = ReadUntil(until, sim);
    if (fault.empty() && !report.empty() && report != "json") fault = "--report: expected json, got \"" + report + "\"";
    // Set even when there is a fault; that does no harm, as the caller then turns the command into
    // Exit.
    sim.reportJson = report == "json";
    return fault;
}

std::string CheckShot(const std::string& device, bool sized, ShotOptions& shot) {
    if (!device.empty())
        if (std::string fault = ReadDevice(device, shot); !fault.empty()) return fault;
    // The device is read before this test, so "--device iPad --width 800" is refused while
    // "--device custom --width 800" passes.
    if (sized && shot.device != DeviceInfo::custom)
        return "--width and --height size a custom picture; --device " + device + " has a size of its own";
    return {};
}

// The width and height options are handed back so that the caller can ask after the parse whether
// they were given. The device text and s are bound by reference and must live until then.
void AddShotOptions(CLI::App& shot, ShotOptions& s, std::string& device, CLI::Option*& width, CLI::Option*& height) {
    shot.add_option("--level", s.level, "Level to play, from 1")->required()->check(CLI::Range(1, DataManager::kMaxLevel));
    shot.add_option("--at", s.at,
                    "Seconds of game time from the level's scene load at which the picture is taken (or sooner, "
                    "where the timeline pauses the game and does not resume it)")
        ->required()
        ->check(CLI::Range(0.0, kMaxLevelSeconds));
    shot.add_option("--input", s.inputFile, "Timeline file, as `hueward sim --input` reads it");
    shot.add_option("--device", device,
                    "Picture size: custom (--width x --height, default 1080 x 1920), iPhone_5_5 (1242 x 2208), "
                    "iPhone_6_5 (1242 x 2688) or iPad (2048 x 2732)");
    width = shot.add_option("--width", s.size.x, "Picture width in pixels, for --device custom")
                ->check(CLI::Range(1, 8192));
    height = shot.add_option("--height", s.size.y, "Picture height in pixels, for --device custom")
                 ->check(CLI::Range(1, 8192));
    shot.add_option("--seed", s.seed, "Seed of the game's random draws (default 1)")->check(CLI::NonNegativeNumber);
    shot.add_option("--out", s.outFile, "The PNG file to write")->required();
}

}  // namespace

// CLI11 keeps references to command and to the local strings below, so declaring, parsing and
// checking all happen in this one function, and command is returned only when the options have
// done their writing.
Command ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Command command;
    CLI::App app{"Hueward: a portrait tower-defence game. Without a command it opens the game's window.", "hueward"};
    // HUEWARD_VERSION must expand to a string literal, because it is joined to the program name at
    // compile time.
    app.set_version_flag("--version", "hueward " HUEWARD_VERSION, "Print the version and exit");
    app.set_help_all_flag("--help-all", "Print this help and every command's options, and exit");
    AddGameOptions(app, command.window, "Folder of the settings file (default: the player's data folder)");
    app.add_flag("--fps-overlay", command.play.showFrameStats, "Show the frame time and draw calls in a corner");
    app.add_flag("--measure-startup", command.play.measureStartup,
                 "Print the time from process start to the first presented frame, by stage, and quit");
    app.footer(
        "In the window: click or tap to play, Esc asks whether to quit (Esc again or YES quits, Enter or NO plays "
        "on), P pauses and resumes, F11 toggles full screen, space adds 500 money, A fires the boss gun.");

    CLI::App* sim = app.add_subcommand(
        "sim", "Play headless: K levels in a row, pressing continue between them, and print a report");
    SimOptions& s = command.sim;
    AddGameOptions(*sim, s.game,
                   "Folder of a settings file to play with, read and written. Without it the simulation keeps its "
                   "progress in memory and never touches a player's saved progress");
    sim->add_option("--levels", s.levels, "Levels to play in a row (default 1)")->check(CLI::Range(1, 1000));
    sim->add_option("--seed", s.seed, "Seed of the game's random draws (default 1)")->check(CLI::NonNegativeNumber);
    sim->add_option("--fps", s.fps, "Frames per second of game time (default 60)")->check(CLI::Range(1.0, 1000.0));
    sim->add_option("--speed", s.speed,
                    "1, or 2: every level plays at x2, as with the game's x2 toggle on (two world frames for each one "
                    "shown; the bots look and act once a shown frame)")
        ->check(CLI::IsMember({1, 2}));
    std::string bot;
    sim->add_option("--bot", bot, "Who plays: idle presses start (and skip on level 1) and nothing else; auto builds turrets and "
                    "shoots the boss to win; tutorial presses start, taps what each tutorial hand points at and builds "
                    "the red turret the level-1 hint asks for");
    // The option pointer is kept because the value alone cannot tell a given rate from the default
    // one.
    CLI::Option* tapRate = sim->add_option("--tap-rate", s.tapRate,
                                           "Taps a second on the boss for --bot auto (default 7)")
                               ->check(CLI::Range(0.5, 20.0));
    CLI::Option* reaction =
        sim->add_option("--reaction", s.reaction,
                        "Seconds --bot tutorial waits after each hand appears before it taps (default 0)")
            ->check(CLI::Range(0.0, 60.0));
    sim->add_option(
        "--input", s.inputFile,
        "Timeline file: one action a line, TIME ACTION [ARGS], TIME in seconds of game time from the level's scene "
        "load; actions: tap X Y, tap-spot I, tap-turret I, tap-boss, press " + ControlNames("|") + ", key NAME, "
        "hold S (the lines after it wait while S seconds of frames are shown: '5 press pause', '5 hold 3', "
        "'5 press resume' pauses for 3 s; game time, and so every TIME, stands still meanwhile); # starts a comment");
    // Kept as text because it takes either a word or a number; ReadUntil sorts that out after the
    // parse.
    std::string until;
    sim->add_option("--until", until,
                    "When each level's run stops: won, lost, over (decided either way; the default) or SECONDS of "
                    "game time; a level decided the other way stops too, and none runs longer than 600 s");
    std::string report;
    sim->add_option("--report", report, "json: one JSON object per level instead of a line of text");
    sim->add_option("--trace", s.traceFile,
                    "Write one JSON line per frame to this file (the frames a pause holds are left out)");
    sim->add_option("--state-trace", s.stateTraceFile,
                    "Write one JSON line per frame to this file with a hash of every turret's reload and queue and "
                    "every projectile's place, target and release (to compare two builds' play)");
    sim->add_option("--record", s.recordFile,
                    "Record the run to this file: its options, every input with its frame and each level's end, "
                    "for `hueward replay`");
    CLI::Option* monkey =
        sim->add_option("--monkey", s.monkeySeed,
                        "Random taps (anywhere, on build spots, on every control) and keys from this seed, one a frame, "
                        "over as many levels as they take, checking the level rules after every frame (exit 1 when "
                        "one breaks)")
            ->check(CLI::NonNegativeNumber);
    // needs() makes --events without --monkey a parse error, which ends with status 2 below.
    sim->add_option("--events", s.monkeyEvents, "How many events --monkey sends (default 1000)")
        ->check(CLI::Range(1, 100000000))
        ->needs(monkey);
    sim->add_option("--memory-every", s.memoryEvery,
                    "Write the process's resident memory to standard error after every N levels (for soak runs)")
        ->check(CLI::Range(1, 1000));

    CLI::App* shot = app.add_subcommand(
        "shot",
        "Play one level headless as `sim` does, stop at a moment of game time and save the main camera's "
        "picture as a PNG file (needs a display for the GPU)");
    std::string device;
    CLI::Option* width = nullptr;
    CLI::Option* height = nullptr;
    AddShotOptions(*shot, command.shot, device, width, height);

    CLI::App* replay = app.add_subcommand(
        "replay", "Play a recorded run again and check that every level ends in the recorded state (exit 1 if not)");
    replay->add_option("FILE", command.replayFile, "The file written by `hueward sim --record`")->required();

    // Must stay after the last option and subcommand, since it visits only what has been declared
    // so far, and before the parse, which runs the checks.
    AcceptPlainNumbersOnly(app);
    // These pointers borrow the text of args, which has to stay unchanged during the parse. The
    // first one is the program name and is not read as an option.
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args) argv.push_back(a.c_str());
    // CLI11 reports --help and --version by throwing CLI::Success, which derives from ParseError,
    // so its handler has to come first; otherwise a request for help would be printed as an error
    // and end with status 2.
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) {
        command.kind = Command::Kind::Exit;
        command.exitCode = app.exit(e, out, err);
        return command;
    } catch (const CLI::ParseError& e) {
        err << "hueward: " << e.what() << "\n";
        err << "Run with --help for the options.\n";
        command.kind = Command::Kind::Exit;
        // One status for every parse error, in place of the separate codes CLI11 gives each kind.
        command.exitCode = 2;
        return command;
    }

    std::string fault;
    // With no subcommand none of these branches runs, and kind keeps the value that Command starts
    // with.
    if (shot->parsed()) {
        command.kind = Command::Kind::Shot;
        // Either dimension alone counts as a custom size, hence the sum.
        fault = CheckShot(device, width->count() + height->count() > 0, command.shot);
    } else if (sim->parsed()) {
        command.kind = Command::Kind::Sim;
        // count() tells a given option from its default: "--bot idle --tap-rate 7" is refused
        // although 7 is the default rate.
        fault = CheckSim(bot, until, report, tapRate->count() > 0, reaction->count() > 0, s);
        if (fault.empty() && s.monkeySeed && s.recordFile)
            fault = "--record: a monkey's run is replayed from its seed, not recorded";
        if (fault.empty() && s.recordFile && s.game.dataDirectory)
            fault = "--record: a recorded run plays on fresh progress in memory, so that its replay starts the same; "
                    "leave out --data-dir";
    } else if (replay->parsed()) {
        command.kind = Command::Kind::Replay;
    }
    // Overrides the kind set above, so a command with a fault is never run; RunCommand reads
    // nothing but exitCode for Exit.
    if (!fault.empty()) {
        err << "hueward: " << fault << "\n";
        command.kind = Command::Kind::Exit;
        command.exitCode = 2;
    }
    return command;
}

// True when no folder was named, as there is nothing to check. On false the reason has already
// been written to err.
bool DataDirectoryUsable(const GameOptions& options, std::ostream& err) {
    // An empty name would mean the current folder, and someone else's settings.json there.
    if (options.dataDirectory && options.dataDirectory->empty()) {
        err << "hueward: --data-dir: an empty name is no folder\n";
        return false;
    }
    // With an error code these calls return false instead of throwing. A path that does not exist
    // yet passes; one that exists but is a plain file is refused.
    std::error_code ec;
    if (options.dataDirectory && std::filesystem::exists(*options.dataDirectory, ec) &&
        !std::filesystem::is_directory(*options.dataDirectory, ec)) {
        err << "hueward: --data-dir: " << *options.dataDirectory << " is not a folder\n";
        return false;
    }
    return true;
}

}  // namespace app
