// The headless simulation behind `hueward sim`: plays levels in a row on the real frame loop, replays the
// timeline and the bot's presses, and reports every level.
#pragma once

#include <ostream>
#include <vector>

#include "app/command_options.hpp"
#include "app/headless_session.hpp"
#include "app/report.hpp"
#include "platform/store/settings_store.hpp"

namespace app {

// Returns the program's exit status: 0; 2 when an input file, the trace file or the data folder is unusable (the
// settings store is then never opened) or the trace could not be written; 1 when progress was to be saved and a
// save did not land (the store held by another copy of the game, unreadable, or failing).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

// How a run's progress fared.
struct ProgressOutcome {
    bool saveFailed = false;  ///< a save did not reach the store
    engine::StoreAccess access = engine::StoreAccess::ReadWrite;
};

// What may watch or drive a run of levels (a recorder, a replay, the monkey). run counts the levels of the run
// from 0; frame counts the frames of that level's timeline.
class SimHooks {
public:
    virtual ~SimHooks() = default;
    // Before each frame of a level; inputs made here act before the frame is stepped.
    virtual void BeforeFrame(int /*run*/, int /*frame*/, HeadlessSession& /*session*/) {}
    // Every input as it acts, the timeline's and the bot's included.
    virtual void Acted(int /*run*/, int /*frame*/, const TimelineAction& /*action*/) {}
    // After each frame of a level; false stops the run there.
    virtual bool AfterFrame(int /*run*/, int /*frame*/, HeadlessSession& /*session*/) { return true; }
    // After each frame of a level that goes on; true ends the level there, whatever --until says.
    virtual bool EndsLevel(int /*run*/, int /*frame*/) { return false; }
    // At each level's end, after its report; frames is how many it took. False stops the run there.
    virtual bool LevelEnded(int /*run*/, int /*frames*/, const LevelReport& /*report*/) { return true; }
};

// Several hooks as one, each told in turn; a run stops or a level ends as soon as one of them says so.
class HookList final : public SimHooks {
public:
    void Add(SimHooks& hooks) { list_.push_back(&hooks); }
    bool empty() const { return list_.empty(); }

    void BeforeFrame(int run, int frame, HeadlessSession& session) override {
        for (SimHooks* h : list_) h->BeforeFrame(run, frame, session);
    }
    void Acted(int run, int frame, const TimelineAction& action) override {
        for (SimHooks* h : list_) h->Acted(run, frame, action);
    }
    bool AfterFrame(int run, int frame, HeadlessSession& session) override {
        for (SimHooks* h : list_)
            if (!h->AfterFrame(run, frame, session)) return false;
        return true;
    }
    bool EndsLevel(int run, int frame) override {
        for (SimHooks* h : list_)
            if (h->EndsLevel(run, frame)) return true;
        return false;
    }
    bool LevelEnded(int run, int frames, const LevelReport& report) override {
        bool goOn = true;
        for (SimHooks* h : list_) goOn = h->LevelEnded(run, frames, report) && goOn;  // each hears of every end
        return goOn;
    }

private:
    std::vector<SimHooks*> list_;
};

// Plays options.levels levels with this timeline (the bot's presses added), reporting each to out.
ProgressOutcome RunLevels(const SimOptions& options, std::vector<TimelineAction> timeline, std::ostream* trace,
                          std::ostream& out, SimHooks* hooks);

}  // namespace app
