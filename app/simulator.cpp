#include "app/simulator.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/auto_bot.hpp"
#include "app/level_observer.hpp"
#include "app/read_file.hpp"
#include "app/report.hpp"
#include "app/timeline.hpp"
#include "app/timeline_actor.hpp"
#include "content/content.hpp"
#include "game/flow/data_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/minion_colours.hpp"
#include "game/waves/queen.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"

namespace app {
namespace {

using engine::GameObject;

constexpr double kTimeSlack = 1e-9;
// The idle bot: press start once the first frames are shown, and on level 1, whose countdown waits for the
// player, skip once the countdown is on screen.
constexpr double kIdleStartAt = 1.0;
constexpr double kIdleSkipAt = 2.0;
// How long a decided level may take to offer its continue button, and a reload to happen.
constexpr double kContinueWait = 10.0;
constexpr int kReloadFrames = 10;

const char* OutcomeName(int outcome) { return outcome > 0 ? "won" : outcome < 0 ? "lost" : "none"; }

// 1 won, -1 lost, 0 undecided.
int Outcome() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level) return 0;
    if (level->isFail) return -1;
    return level->isOver ? 1 : 0;
}

bool ShouldStop(const SimOptions& options, int outcome, double elapsed) {
    if (elapsed >= kMaxLevelSeconds - kTimeSlack) return true;
    switch (options.until) {
        case Until::Won:
            return outcome != 0;  // a lost level is never won afterwards
        case Until::Lost:
            return outcome != 0;
        case Until::Over:
            return outcome != 0;
        case Until::Seconds:
            return elapsed >= options.untilSeconds - kTimeSlack;
    }
    return true;
}

StoredProgress ReadStored() {
    engine::SettingsStore& store = engine::Storage::store();
    return {store.GetInt(DataManager::LEVEL_DATA, 1), store.GetInt(DataManager::MONEY_DATA, 0),
            store.GetInt(DataManager::SOUND_DATA, 1), store.GetInt(DataManager::VIBRATION_DATA, 1)};
}

class Simulation {
public:
    Simulation(const SimOptions& options, std::vector<TimelineAction> timeline, std::ostream* trace, std::ostream& out)
        : options_(options),
          timeline_(std::move(timeline)),
          trace_(trace),
          out_(out),
          backend_(world_, static_cast<float>(1.0 / options.fps)),
          actor_(world_, backend_, content_, options.inputFile.value_or("")) {
        world_.random().Seed(options.seed);
        content::ContentOptions contentOptions;
        contentOptions.level = options.game.level;
        contentOptions.stickMan = options.game.stickMan;
        contentOptions.jumpToQueen = options.game.jumpToQueen;
        contentOptions.killAll = options.game.killAll;
        contentOptions.razeMode = options.game.razeMode;
        content_ = content::RegisterContent(world_, contentOptions);
        world_.LoadSceneNow(0);
        if (options.bot == Bot::Auto) bot_.emplace(actor_, content_);
    }

    void Run() {
        for (int k = 0; k < options_.levels; ++k) {
            const LevelReport report = PlayLevel();
            if (options_.reportJson)
                out_ << ToJson(report).dump() << "\n";
            else
                out_ << ToLine(report) << "\n";
            out_.flush();
            if (k + 1 < options_.levels) NextLevel();
        }
    }

private:
    double Elapsed() const { return world_.clock().time - levelStart_; }

    LevelReport PlayLevel() {
        levelStart_ = world_.clock().time;
        LevelObserver observer;
        const int level = GameManager::instance ? GameManager::instance->level : 0;
        std::vector<TimelineAction> actions = ActionsFor(level);
        std::size_t next = 0;
        if (bot_) bot_->StartLevel(level);
        int slotsFilled = 0;
        int outcome = 0;
        for (;;) {
            backend_.Step();
            observer.Observe(world_);
            outcome = Outcome();
            if (const Queen* queen = FindQueen()) slotsFilled = queen->whichSlot;
            Trace(level, observer, outcome);
            if (ShouldStop(options_, outcome, Elapsed())) break;
            while (next < actions.size() && actions[next].time <= Elapsed() + kTimeSlack)
                actor_.Fire(actions[next++], level);
            if (bot_) bot_->Act(Elapsed());
        }
        return Report(level, observer.counts(), outcome, slotsFilled);
    }

    std::vector<TimelineAction> ActionsFor(int level) const {
        std::vector<TimelineAction> actions = timeline_;
        if (options_.bot == Bot::Idle) {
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
        std::stable_sort(actions.begin(), actions.end(),
                         [](const TimelineAction& a, const TimelineAction& b) { return a.time < b.time; });
        return actions;
    }

    static Queen* FindQueen() {
        GameObject* object = engine::FindWithTag("Queen");
        return object ? object->GetComponent<Queen>() : nullptr;
    }

    void Trace(int level, const LevelObserver& observer, int outcome) {
        if (!trace_) return;
        const LevelManager* lm = LevelManager::instance.get();
        nlohmann::json line = {
            {"level", level},
            {"t", std::round(Elapsed() * 1e4) / 1e4},
            {"timer", lm ? std::round(lm->timer * 1e4f) / 1e4f : 0.0f},
            {"money", GameManager::instance ? GameManager::instance->money : 0},
            {"totalMinion", lm ? lm->totalMinion : 0},
            {"minions", observer.minionsPresent()},
            {"outcome", OutcomeName(outcome)},
        };
        *trace_ << line.dump() << "\n";
    }

    LevelReport Report(int level, const LevelCounts& counts, int outcome, int slotsFilled) const {
        LevelReport r;
        r.level = level;
        r.layout = LevelManager::LayoutNumber(level);
        r.outcome = OutcomeName(outcome);
        r.seconds = Elapsed();
        r.money = GameManager::instance ? GameManager::instance->money : 0;
        r.stored = ReadStored();
        r.totalMinion = LevelManager::instance ? LevelManager::instance->totalMinion : 0;
        r.released = counts.released;
        r.killed = counts.killed;
        r.reachedQueen = counts.reachedQueen;
        r.slotsFilled = slotsFilled;
        for (std::size_t c = 0; c < r.turrets.size(); ++c)
            r.turrets[c] = static_cast<int>(engine::FindAllWithTag(kMinionColours[c].turretTag).size());
        r.bossReleased = counts.bossReleased;
        r.bossHealth = counts.bossHealth;
        r.bossOutcome = counts.bossOutcome;
        r.seed = options_.seed;
        return r;
    }

    // Continue as a player would once the end panel offers it; an undecided level restarts the way the continue
    // button restarts it.
    void NextLevel() {
        const LevelManager* before = LevelManager::instance.get();
        bool pressed = false;
        if (Outcome() != 0) {
            const double until = world_.clock().time + kContinueWait;
            while (!pressed && world_.clock().time < until) {
                backend_.Step();
                pressed = actor_.PressQuietly("ContinueButton");
            }
            if (!pressed) engine::Log::Warn("sim: the continue button never became pressable; restarting directly");
        }
        if (!pressed) {
            if (UIManager::instance && UIManager::instance->endPanel)
                UIManager::instance->endPanel->OnPressRestart();
            else if (GameManager::instance)
                GameManager::instance->RestartScene();
        }
        for (int i = 0; i < kReloadFrames && LevelManager::instance.get() == before; ++i) backend_.Step();
    }

    const SimOptions& options_;
    std::vector<TimelineAction> timeline_;
    std::ostream* trace_;
    std::ostream& out_;
    engine::World world_;
    engine::HeadlessBackend backend_;
    content::Content content_;
    TimelineActor actor_;
    std::optional<AutoBot> bot_;
    double levelStart_ = 0;
};

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    // Everything that can fail is checked before the settings store is opened.
    std::vector<TimelineAction> timeline;
    if (options.inputFile) {
        const std::optional<std::string> text = ReadFile(*options.inputFile);
        if (!text) {
            err << "hueward: --input: cannot read " << *options.inputFile << "\n";
            return 2;
        }
        std::string error;
        auto parsed = ParseTimeline(*text, *options.inputFile, error);
        if (!parsed) {
            err << "hueward: " << error << "\n";
            return 2;
        }
        timeline = std::move(*parsed);
    }
    std::error_code ec;
    if (options.game.dataDirectory && std::filesystem::exists(*options.game.dataDirectory, ec) &&
        !std::filesystem::is_directory(*options.game.dataDirectory, ec)) {
        err << "hueward: --data-dir: " << *options.game.dataDirectory << " is not a folder\n";
        return 2;
    }
    std::unique_ptr<std::ofstream> trace;
    if (options.traceFile) {
        trace = std::make_unique<std::ofstream>(*options.traceFile, std::ios::trunc);
        if (!*trace) {
            err << "hueward: --trace: cannot write " << *options.traceFile << "\n";
            return 2;
        }
    }

    if (options.game.dataDirectory)
        engine::Storage::SetStore(
            std::make_unique<engine::FileStore>(std::filesystem::path(*options.game.dataDirectory)));
    else
        engine::Storage::SetStore(std::make_unique<engine::MemoryStore>());
    engine::Device::SetVibration(std::make_unique<engine::RecordingVibration>());

    {
        Simulation simulation(options, std::move(timeline), trace.get(), out);
        simulation.Run();
    }
    engine::Device::SetVibration(nullptr);
    engine::Storage::SetStore(nullptr);
    return 0;
}

}  // namespace app
