/*
 * Plays one or more levels headless in a single session and writes a report for each, with
 * optional trace, recording, memory and state output. RunSim opens the outputs and gathers the
 * hooks, then hands over to the monkey or to RunLevels, which runs a Simulation. That plays a
 * level frame by frame until an outcome, a time limit or a hook ends it, reports while the scene
 * still stands, then brings up the next level through the game's own continue or restart. Failed
 * writes and failed saves surface in the exit status after play.
 */
#include "app/simulator.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/auto_bot.hpp"
#include "app/bot_player.hpp"
#include "app/headless_session.hpp"
#include "app/level_observer.hpp"
#include "app/memory_meter.hpp"
#include "app/monkey.hpp"
#include "app/recorder.hpp"
#include "app/report.hpp"
#include "app/state_trace.hpp"
#include "app/timeline.hpp"
#include "app/tutorial_bot.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/minion_colours.hpp"
#include "game/waves/queen.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/store/storage.hpp"

namespace app {
namespace {

using engine::GameObject;

// The idle bot: press start once the first frames are shown, and on level 1, whose countdown waits for the
// player, skip once the countdown is on screen.
constexpr double kIdleStartAt = 1.0;
constexpr double kIdleSkipAt = 2.0;
// How long a decided level may take to offer its continue button, and a reload to happen.
constexpr double kContinueWait = 10.0;
// Counted in frames, not seconds, so the wait for a reload is bounded even if game time stands
// still.
constexpr int kReloadFrames = 10;

enum class Outcome { None, Won, Lost };

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::None:
            break;
    }
    return "none";
}

// Failure is tested first, so a level with both flags set counts as lost. With no level manager
// there is no outcome yet.
Outcome CurrentOutcome() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level) return Outcome::None;
    if (level->isFail) return Outcome::Lost;
    return level->isOver ? Outcome::Won : Outcome::None;
}

// Won and Lost both stop at either result, since the level is decided then. The tolerance lets a
// sum of frame times that lands a hair under the limit count as having reached it.
bool ShouldStop(const SimOptions& options, Outcome outcome, double elapsed, int frames) {
    // A pause that is never resumed holds game time still: the frames cap the level then.
    if (elapsed >= kMaxLevelSeconds - engine::kTimeTolerance || frames > kMaxLevelSeconds * options.fps) return true;
    switch (options.until) {
        case Until::Won:
            return outcome != Outcome::None;  // a lost level is never won afterwards
        case Until::Lost:
            return outcome != Outcome::None;
        case Until::Over:
            return outcome != Outcome::None;
        case Until::Seconds:
            return elapsed >= options.untilSeconds - engine::kTimeTolerance;
    }
    return true;
}

// What the store really holds: a save that failed, or was never made, shows here as the values before it.
StoredProgress ReadStored() {
    engine::SettingsStore& store = engine::Storage::store();
    return {store.SavedInt(DataManager::LEVEL_DATA, 1), store.SavedInt(DataManager::MONEY_DATA, 0),
            store.SavedInt(DataManager::SOUND_DATA, 1), store.SavedInt(DataManager::VIBRATION_DATA, 1)};
}

// A world without a render registry leaves renderers at 0. The handle count comes from the object
// registry, not from the world passed in.
EngineCounts CountEngine(engine::World& world) {
    EngineCounts counts;
    counts.objects = world.objectCount();
    counts.tweens = world.tweens().running();
    counts.sequences = world.sequences().running();
    if (const auto* render = world.Find<engine::RenderRegistry>()) counts.renderers = render->entryCount();
    counts.handles = engine::registry::LiveCount();
    return counts;
}

// Plays the levels of one run in one session, keeping the session and the bot from level to level.
// The options, the output stream and any trace or hooks are held by reference or pointer, so they
// must outlive it.
class Simulation {
public:
    Simulation(const SimOptions& options, std::vector<TimelineAction> timeline, std::ostream* trace, std::ostream& out,
               SimHooks* hooks)
        : options_(options),
          timeline_(std::move(timeline)),
          trace_(trace),
          out_(out),
          hooks_(hooks),
          session_(options.game, options.seed, options.fps, options.inputFile.value_or("")) {
        // The listener captures this and reads run_ when an action happens, so the object must
        // stay where it was built while the session can call it.
        if (hooks_)
            session_.SetActionListener(
                [this](int frame, const TimelineAction& action) { hooks_->Acted(run_, frame, action); });
        // At x2 the bot sees every other world frame; its boss taps keep their pace in game time.
        if (options.bot == Bot::Auto)
            bot_ = std::make_unique<AutoBot>(session_.actor(), session_.content(), options.tapRate,
                                             (options.speed - 1) / options.fps);
        else if (options.bot == Bot::Tutorial)
            bot_ = std::make_unique<TutorialBot>(session_.actor(), options.reaction);
    }

    // A level stopped by AfterFrame still gets its report line, but LevelEnded is not called for
    // it. The next level is brought up only when one is left to play: with levels 3, NextLevel
    // follows runs 0 and 1 but not run 2.
    ProgressOutcome Run() {
        for (run_ = 0; run_ < options_.levels; ++run_) {
            const LevelReport report = PlayLevel();
            if (options_.reportJson)
                out_ << ToJson(report).dump() << "\n";
            else
                out_ << ToLine(report) << "\n";
            // Flushed so that finished levels can be read while later ones are still playing.
            out_.flush();
            if (stopped_ || (hooks_ && !hooks_->LevelEnded(run_, session_.frame(), report))) break;
            if (run_ + 1 < options_.levels) NextLevel();
        }
        // Gathered while session_ still lives, because its stores go away with it.
        return {DataManager::instance && DataManager::instance->saveFailed, engine::Storage::store().Access()};
    }

private:
    double Now() { return session_.world().clock().time; }

    // Within a frame the order is fixed: BeforeFrame, the frame itself, observation, trace,
    // AfterFrame, the stop tests, then the bot. What the bot does is therefore first seen in a
    // later frame, and it does not act on the frame that ends the level.
    LevelReport PlayLevel() {
        // Read once before play, so the bot, the trace and the report agree on the number even if
        // the game manager moves on when the level is won.
        const int level = GameManager::instance ? GameManager::instance->level : 0;
        session_.StartTimeline(ActionsFor(level));
        // Set again for each level, on whichever pause menu is there at its start.
        if (options_.speed == 2 && PauseMenu::instance) PauseMenu::instance->SetFastForward(true);
        LevelObserver observer;
        if (bot_) bot_->StartLevel(level);
        int slotsFilled = 0;
        Outcome outcome = Outcome::None;
        for (;;) {
            if (hooks_) hooks_->BeforeFrame(run_, session_.frame(), session_);
            session_.Frame();
            observer.Observe(session_.world());
            outcome = CurrentOutcome();
            // Keeps the last count seen, so the report still has it if the queen is gone by the
            // end.
            if (const Queen* queen = FindQueen()) slotsFilled = queen->whichSlot;
            if (!session_.lastFrameHeld()) Trace(level, observer, outcome);
            // frame() has already moved past the frame just played, so one is taken off to match
            // BeforeFrame: the first frame is 0 in both calls.
            if (hooks_ && !hooks_->AfterFrame(run_, session_.frame() - 1, session_)) {
                // Ends the whole run, where EndsLevel below ends just this level.
                stopped_ = true;
                break;
            }
            if (ShouldStop(options_, outcome, session_.elapsed(), session_.frame())) break;
            if (hooks_ && hooks_->EndsLevel(run_, session_.frame() - 1)) break;
            // The bot looks once a shown frame, and a paused game gives it nothing to look at.
            if (bot_ && session_.shownFrameEnded() && !session_.lastFrameHeld()) bot_->Act(session_.elapsed());
        }
        return Report(level, observer.counts(), outcome, slotsFilled);
    }

    // Works on a copy, so each level gets the full timeline again with times from its own start.
    // For the idle bot, level 1 gains start at 1.0 s and skip at 2.0 s, and other levels gain
    // start alone.
    std::vector<TimelineAction> ActionsFor(int level) const {
        std::vector<TimelineAction> actions = timeline_;
        if (options_.bot == Bot::Idle) {
            // The action keeps a pointer into kControls, so the loop must bind the table's entries
            // by reference, not copy them.
            auto press = [](double time, std::string_view name) {
                TimelineAction a;
                a.time = time;
                a.kind = TimelineAction::Kind::Press;
                for (const Control& c : kControls)
                    if (c.name == name) a.control = &c;
                return a;
            };
            actions.push_back(press(kIdleStartAt, "start"));
            if (level == 1) actions.push_back(press(kIdleSkipAt, "skip"));
        }
        // Stable, so actions with equal times keep their order: a timeline action at 1.0 s comes
        // before the idle bot's start, which was appended after it.
        std::stable_sort(actions.begin(), actions.end(),
                         [](const TimelineAction& a, const TimelineAction& b) { return a.time < b.time; });
        return actions;
    }

    // Null when no object carries the tag.
    static Queen* FindQueen() {
        GameObject* object = engine::FindWithTag("Queen");
        return object ? object->GetComponent<Queen>() : nullptr;
    }

    // Writes one JSON object a line for a frame that was not held. Times are rounded to four
    // decimals, so 1/60 s appears as 0.0167.
    void Trace(int level, const LevelObserver& observer, Outcome outcome) {
        if (!trace_) return;
        const LevelManager* lm = LevelManager::instance.get();
        nlohmann::json line = {
            {"level", level},
            {"t", std::round(session_.elapsed() * 1e4) / 1e4},
            {"timer", lm ? std::round(lm->timer * 1e4f) / 1e4f : 0.0f},
            {"money", GameManager::instance ? GameManager::instance->money : 0},
            {"totalMinion", lm ? lm->totalMinion : 0},
            {"minions", observer.minionsPresent()},
            {"outcome", OutcomeName(outcome)},
        };
        *trace_ << line.dump() << "\n";
    }

    // Reads the live scene, so it has to run before NextLevel reloads it. The money field is the
    // game's current amount, while the stored values come from the settings store and can differ.
    LevelReport Report(int level, const LevelCounts& counts, Outcome outcome, int slotsFilled) {
        LevelReport r;
        r.level = level;
        r.layout = LevelManager::LayoutNumber(level);
        r.outcome = OutcomeName(outcome);
        r.seconds = session_.elapsed();
        r.money = GameManager::instance ? GameManager::instance->money : 0;
        r.stored = ReadStored();
        r.totalMinion = LevelManager::instance ? LevelManager::instance->totalMinion : 0;
        r.released = counts.released;
        r.killed = counts.killed;
        r.reachedQueen = counts.reachedQueen;
        r.slotsFilled = slotsFilled;
        // The array has three entries, so this covers just the first three minion colours, which
        // must stay in the report's order of red, purple, green.
        for (std::size_t c = 0; c < r.turrets.size(); ++c)
            r.turrets[c] = static_cast<int>(engine::FindAllWithTag(kMinionColours[c].turretTag).size());
        r.bossReleased = counts.bossReleased;
        r.bossHealth = counts.bossHealth;
        r.bossOutcome = counts.bossOutcome;
        r.seed = options_.seed;
        r.engine = CountEngine(session_.world());
        return r;
    }

    // Continue as a player would once the end panel offers it; an undecided level restarts the way the continue
    // button restarts it.
    void NextLevel() {
        // A handle, not an address: the reloaded scene's level manager may be made where the old one was.
        const engine::Ref<LevelManager> before = LevelManager::instance;
        // Stays false for an undecided level too, which sends it straight to the restart below.
        bool pressed = false;
        if (CurrentOutcome() != Outcome::None) {
            // The wait is measured on the world's clock: a level decided at 42 s gives the button
            // until 52 s. BeforeFrame and AfterFrame are not called for these steps, so they
            // belong to no level's frame count in the hooks.
            const double until = Now() + kContinueWait;
            while (!pressed && Now() < until) {
                session_.Step();
                pressed = session_.actor().PressQuietly("ContinueButton");
            }
            if (!pressed) engine::Log::Warn("sim: the continue button never became pressable; restarting directly");
        }
        if (!pressed) {
            // The end panel's restart is preferred, and the game manager is asked directly when
            // there is no panel.
            if (UIManager::instance && UIManager::instance->endPanel)
                UIManager::instance->endPanel->OnPressRestart();
            else if (GameManager::instance)
                GameManager::instance->RestartScene();
        }
        // The reload is done once the old level manager is gone and the new scene's holds the handle.
        for (int i = 0; i < kReloadFrames && (before || !LevelManager::instance); ++i) session_.Step();
    }

    const SimOptions& options_;
    std::vector<TimelineAction> timeline_;
    // Null when no trace was asked for.
    std::ostream* trace_;
    std::ostream& out_;
    // Null when nothing listens; each use tests it first.
    SimHooks* hooks_;
    HeadlessSession session_;
    int run_ = 0;
    bool stopped_ = false;
    // Declared after session_, so it is destroyed first: the bots are built on the session's
    // actor.
    std::unique_ptr<BotPlayer> bot_;
};

// Output is written as the run goes; a file that took none of it (a full disk) fails the run at its end.
bool Written(std::ostream& stream, const char* option, const std::string& file, std::ostream& err) {
    // Cleared so that an error left by an earlier call is not given as the reason. If the stream
    // had failed before this flush, errno may stay 0 and the message then carries no reason.
    errno = 0;
    if (stream.flush()) return true;
    err << "hueward: " << option << ": cannot write " << file;
    if (errno != 0) err << ": " << std::strerror(errno);
    err << "\n";
    return false;
}

// Gives 0 when the save went well and 1 otherwise, with the store's access choosing the
// explanation.
int ProgressStatus(const ProgressOutcome& progress, const GameOptions& game, std::ostream& err) {
    if (!progress.saveFailed) return 0;
    err << "hueward: progress was not saved";
    if (game.dataDirectory) err << " to " << *game.dataDirectory;
    switch (progress.access) {
        case engine::StoreAccess::HeldElsewhere: err << ": another copy of the game has that folder open"; break;
        case engine::StoreAccess::Unreadable: err << ": its settings file could not be read"; break;
        case engine::StoreAccess::ReadWrite: err << " (the log says why)"; break;
    }
    err << "; the report's \"stored\" is what is kept\n";
    return 1;
}

// Opens file afresh for the option's output, or says it cannot.
bool OpenToWrite(std::ofstream& file, const std::string& path, const char* option, std::ostream& err) {
    file.open(path, std::ios::trunc);
    if (!file) err << "hueward: " << option << ": cannot write " << path << "\n";
    return static_cast<bool>(file);
}

}  // namespace

// Returns 2 for unusable input or an output that cannot be opened or written, 1 when progress was
// not saved, and 0 otherwise; a monkey run can also return its own status. Opening an output
// truncates it, so a later check that fails still leaves the earlier files emptied.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    // Everything that can fail is checked before the settings store is opened.
    std::optional<std::vector<TimelineAction>> timeline = ReadTimeline(options.inputFile, err);
    if (!timeline) return 2;
    if (!DataDirectoryUsable(options.game, err)) return 2;
    std::unique_ptr<std::ofstream> trace;
    if (options.traceFile) {
        trace = std::make_unique<std::ofstream>(*options.traceFile, std::ios::trunc);
        if (!*trace) {
            err << "hueward: --trace: cannot write " << *options.traceFile << "\n";
            return 2;
        }
    }

    std::optional<MemoryMeter> memory;
    if (options.memoryEvery) memory.emplace(options.memoryEvery, err);
    // A monkey run returns from this block, before the record and state-trace files are opened, so
    // it writes neither. Its own nonzero status takes precedence over a failed save.
    if (options.monkeySeed) {
        ProgressOutcome progress;
        const int status =
            RunMonkey(options, std::move(*timeline), trace.get(), out, err, memory ? &*memory : nullptr, progress);
        if (trace && !Written(*trace, "--trace", *options.traceFile, err)) return 2;
        return status != 0 ? status : ProgressStatus(progress, options.game, err);
    }

    std::ofstream record;
    // Declared after the file it writes to, so it is destroyed before that file closes. The state
    // tracer and its file follow the same order.
    std::optional<Recorder> recorder;
    if (options.recordFile) {
        if (!OpenToWrite(record, *options.recordFile, "--record", err)) return 2;
        recorder.emplace(record, options);
    }
    std::ofstream stateFile;
    std::optional<StateTracer> stateTracer;
    if (options.stateTraceFile) {
        if (!OpenToWrite(stateFile, *options.stateTraceFile, "--state-trace", err)) return 2;
        stateTracer.emplace(stateFile);
    }

    // The session's stores are in place while it plays and gone when it returns.
    HookList hooks;
    if (recorder) hooks.Add(*recorder);
    if (memory) hooks.Add(*memory);
    if (stateTracer) hooks.Add(*stateTracer);
    // An empty list is passed as null, which lets the simulation skip its hook calls and the
    // action listener.
    const ProgressOutcome progress =
        RunLevels(options, std::move(*timeline), trace.get(), out, hooks.empty() ? nullptr : &hooks);
    // Outputs are checked before the save, so a failed write returns 2 even when progress was also
    // lost. The first failed file is the one named.
    if (recorder && !Written(record, "--record", *options.recordFile, err)) return 2;
    if (stateTracer && !Written(stateFile, "--state-trace", *options.stateTraceFile, err)) return 2;
    if (trace && !Written(*trace, "--trace", *options.traceFile, err)) return 2;
    return ProgressStatus(progress, options.game, err);
}

// The Simulation is a temporary, so its session is torn down before the caller gets the result.
ProgressOutcome RunLevels(const SimOptions& options, std::vector<TimelineAction> timeline, std::ostream* trace,
                          std::ostream& out, SimHooks* hooks) {
    return Simulation(options, std::move(timeline), trace, out, hooks).Run();
}

}  // namespace app
