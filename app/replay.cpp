/*
 * Plays a parsed recording through RunLevels with a Replayer hooked in. The Replayer feeds the
 * inputs in before their frames and compares each level's end with the recorded one. The parser
 * has already checked order and completeness, and both hooks count on that.
 */
#include "app/replay.hpp"

#include <cstdio>
#include <sstream>

#include "app/read_file.hpp"
#include "app/replay_file.hpp"
#include "app/simulator.hpp"

namespace app {
namespace {

// Sixteen digits, padded with zeros as in the file, and the terminator make 17.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Keeps references to the run and the file name, so both must outlive it.
class Replayer final : public SimHooks {
public:
    Replayer(const RecordedRun& run, const std::string& file, std::ostream& out, std::ostream& err)
        : run_(run), file_(file), out_(out), err_(err) {}

    // The recorded inputs of this frame act before it is stepped; those of a level that ended sooner than
    // recorded are passed over (its end tells the difference).
    void BeforeFrame(int run, int frame, HeadlessSession& session) override {
        while (next_ < run_.inputs.size() && run_.inputs[next_].run < run) ++next_;
        // With inputs at frames 10, 10 and 12, the call for frame 10 acts the first two in file
        // order and leaves next_ at the third.
        while (next_ < run_.inputs.size() && run_.inputs[next_].run == run && run_.inputs[next_].frame <= frame)
            session.Act(run_.inputs[next_++].action);
    }

    bool LevelEnded(int run, int frames, const LevelReport& report) override {
        // The index holds because the parser accepts only one end per level, in order from 0.
        const RecordedEnd& recorded = run_.ends[static_cast<std::size_t>(run)];
        const std::uint64_t hash = StateHash(report, frames);
        if (recorded.level != report.level || recorded.frames != frames || recorded.hash != hash) {
            err_ << "hueward replay: " << file_ << ":" << recorded.line << ": level " << report.level
                 << " differs at frame " << frames << " (level " << run + 1 << " of the run): recorded level "
                 << recorded.level << " ending at frame " << recorded.frames << " in state " << Hex(recorded.hash)
                 << ", replayed state " << Hex(hash) << "\n";
            differs_ = true;
            // Stops at the first difference: later levels would be compared after a run that has
            // already gone another way.
            return false;
        }
        out_ << "level " << report.level << ": the same at frame " << frames << " (" << Hex(hash) << ")\n";
        return true;
    }

    bool differs() const { return differs_; }

private:
    const RecordedRun& run_;
    const std::string& file_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t next_ = 0;
    bool differs_ = false;
};

}  // namespace

int RunReplay(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<std::string> text = ReadFile(file, error);
    if (!text) {
        err << "hueward replay: " << error << "\n";
        return 2;
    }
    const std::optional<RecordedRun> run = ParseRecordedRun(*text, file, error);
    if (!run) {
        err << "hueward replay: " << error << "\n";
        return 2;
    }
    Replayer replayer(*run, file, out, err);
    // RunLevels needs a stream to write to; this one is dropped.
    std::ostringstream reports;  // the levels' own reports; the replay says only whether they match
    RunLevels(run->options, {}, nullptr, reports, &replayer);
    if (replayer.differs()) return 1;
    out << "replay " << file << ": all " << run->options.levels << " level ends match\n";
    return 0;
}

}  // namespace app
