#include "app/monkey.hpp"

#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_rules.hpp"
#include "app/replay_file.hpp"
#include "app/simulator.hpp"
#include "app/timeline_actor.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "platform/core/input.hpp"
#include "platform/store/storage.hpp"

namespace app {
namespace {

// The longest a level may take in frames, whatever the game's clock does (a pause must not hang the run).
int FrameCap(double fps) { return static_cast<int>(kMaxLevelSeconds * fps) + 1; }

// How long a decided level plays on, in seconds of game time.
constexpr double kPlayOnSeconds = 3;

// How the monkey's events are drawn: out of every 16, mostly taps anywhere, then build spots, controls, keys, the
// turrets standing and the boss.
enum class EventKind { Tap, TapSpot, TapTurret, TapBoss, Press, Key };
constexpr EventKind kEventTable[16] = {
    EventKind::Tap,       EventKind::Tap,       EventKind::Tap,     EventKind::Tap,     EventKind::Tap,
    EventKind::TapSpot,   EventKind::TapSpot,   EventKind::TapSpot, EventKind::TapTurret, EventKind::TapTurret,
    EventKind::TapBoss,   EventKind::Press,     EventKind::Press,   EventKind::Press,   EventKind::Key,
    EventKind::Key,
};

class Monkey final : public SimHooks {
public:
    Monkey(const SimOptions& options, std::ostream& err)
        : options_(options), err_(err), random_(*options.monkeySeed), frameCap_(FrameCap(options.fps)) {}

    // One event a frame until all are sent.
    void BeforeFrame(int, int frame, HeadlessSession& session) override {
        if (frame == 0) {
            decidedAt_ = -1;
            level_ = timelineLevel_ = GameManager::instance ? GameManager::instance->level : 0;
        }
        if (sent_ >= options_.monkeyEvents) return;
        ++sent_;
        Send(session);
    }

    bool AfterFrame(int run, int frame, HeadlessSession&) override {
        const std::string broken = BrokenRule(frame);
        if (broken.empty()) return true;
        err_ << "hueward sim --monkey " << *options_.monkeySeed << ": broken rule at level " << level_ << " (level "
             << run + 1 << " of the run), frame " << frame << ", after event " << sent_ << " of "
             << options_.monkeyEvents << ": " << broken << "\n  the last events:";
        for (const std::string& event : last_) err_ << "\n    " << event;
        err_ << "\n";
        broken_ = true;
        return false;
    }

    // A decided level plays on a while, for the events to try to decide it again; the last one ends with the
    // events, and none outlasts the cap (a game paused by an event keeps its clock still).
    bool EndsLevel(int, int frame) override {
        return sent_ >= options_.monkeyEvents || frame >= frameCap_ ||
               (decidedAt_ >= 0 && frame >= decidedAt_ + static_cast<int>(kPlayOnSeconds * options_.fps));
    }

    // The run goes on, level after level, until every event is sent.
    bool LevelEnded(int, int, const LevelReport&) override { return sent_ < options_.monkeyEvents; }

    bool broken() const { return broken_; }
    int sent() const { return sent_; }

private:
    static int Stored(const char* key, int fallback) { return engine::Storage::store().GetInt(key, fallback); }

    int Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    void Send(HeadlessSession& session) {
        TimelineAction action;
        std::string text;
        switch (kEventTable[Draw(16)]) {
            case EventKind::Tap:
                action.kind = TimelineAction::Kind::Tap;
                action.point = {std::uniform_real_distribution<float>(0, kSimScreen.x)(random_),
                                std::uniform_real_distribution<float>(0, kSimScreen.y)(random_)};
                break;
            case EventKind::TapSpot: {
                // The spots of the level this run's timeline started on, as a timeline's tap-spot names them.
                const content::Layout* layout =
                    session.content().FindLayout(LevelManager::LayoutNumber(timelineLevel_));
                if (!layout || layout->buildSpots.empty()) return Remember("no build spot to tap");
                action.kind = TimelineAction::Kind::TapSpot;
                action.spot = Draw(static_cast<int>(layout->buildSpots.size()));
                break;
            }
            case EventKind::TapTurret: {
                std::vector<int> standing;
                if (const BuildTurret* build = BuildTurret::instance.get())
                    for (std::size_t slot = 0; slot < build->rayTarget.size(); ++slot)
                        if (build->rayTarget[slot].get()) standing.push_back(static_cast<int>(slot));
                if (standing.empty()) return Remember("no turret to tap");
                action.kind = TimelineAction::Kind::TapTurret;
                action.turret = standing[static_cast<std::size_t>(Draw(static_cast<int>(standing.size())))];
                break;
            }
            case EventKind::TapBoss:
                if (!BossTapPoint()) return Remember("no boss to tap");
                action.kind = TimelineAction::Kind::TapBoss;
                break;
            case EventKind::Press: {
                // Whatever a player could press now; the others are passed over without a warning.
                const Control& control = kControls[Draw(static_cast<int>(std::size(kControls)))];
                const bool pressed = session.actor().PressQuietly(control.objectName);
                return Remember("press " + std::string(control.name) + (pressed ? "" : " (not pressable)"));
            }
            case EventKind::Key:
                action.kind = TimelineAction::Kind::Key;
                action.key = static_cast<engine::Key>(Draw(static_cast<int>(engine::Key::Count)));
                break;
        }
        Remember(ActionText(action));
        session.Act(action);
    }

    void Remember(std::string event) {
        last_.push_back("event " + std::to_string(sent_) + ": " + std::move(event));
        if (last_.size() > 8) last_.pop_front();
    }

    // What the frame broke of the level rules, or nothing; notes when the level was decided.
    std::string BrokenRule(int frame) {
        RulesState state;
        state.money = GameManager::instance ? GameManager::instance->money : 0;
        state.storedMoney = Stored(DataManager::MONEY_DATA, 0);
        state.storedLevel = Stored(DataManager::LEVEL_DATA, 1);
        if (const LevelManager* level = LevelManager::instance.get()) {
            state.levelIdentity = (std::uint64_t{level->slot()} << 32) | level->generation();
            state.outcome = level->isFail ? LevelOutcome::Lost : level->isOver ? LevelOutcome::Won : LevelOutcome::None;
        }
        const bool wasDecided = rules_.decided();
        std::string broken = rules_.Check(state);
        if (!rules_.decided())
            decidedAt_ = -1;
        else if (!wasDecided)
            decidedAt_ = frame;
        if (state.levelIdentity != 0 && GameManager::instance) level_ = GameManager::instance->level;
        return broken;
    }

    const SimOptions& options_;
    std::ostream& err_;
    std::mt19937_64 random_;
    int frameCap_;
    int sent_ = 0;
    int level_ = 0;          ///< the level playing now, for messages
    int timelineLevel_ = 0;  ///< the level this run of the sim started on
    LevelRules rules_;
    int decidedAt_ = -1;  ///< the frame the level playing now was decided at
    std::deque<std::string> last_;
    bool broken_ = false;
};

}  // namespace

int RunMonkey(const SimOptions& options, std::vector<TimelineAction> timeline, std::ostream* trace, std::ostream& out,
              std::ostream& err, SimHooks* more, ProgressOutcome& progress) {
    SimOptions run = options;
    run.levels = 1000;  // as many as the events take: the monkey ends the run once they are sent
    run.until = Until::Seconds;  // the monkey ends each level itself, some time after it is decided
    run.untilSeconds = kMaxLevelSeconds;
    Monkey monkey(run, err);
    HookList hooks;
    hooks.Add(monkey);
    if (more) hooks.Add(*more);
    progress = RunLevels(run, std::move(timeline), trace, out, &hooks);
    if (monkey.broken()) return 1;
    if (monkey.sent() < options.monkeyEvents) {
        err << "hueward sim --monkey " << *options.monkeySeed << ": 1000 levels played with " << monkey.sent() << " of "
            << options.monkeyEvents << " events sent\n";
        return 1;
    }
    return 0;
}

}  // namespace app
