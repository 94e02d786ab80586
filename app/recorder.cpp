/*
 * Writes a replay file as the run goes, through the writers of replay_file.
 */
#include "app/recorder.hpp"

#include "app/replay_file.hpp"

namespace app {

Recorder::Recorder(std::ostream& out, const SimOptions& options) : out_(out) { WriteRecordHeader(out_, options); }

void Recorder::Acted(int run, int frame, const TimelineAction& action) { WriteRecordedInput(out_, run, frame, action); }

bool Recorder::LevelEnded(int run, int frames, const LevelReport& report) {
    WriteRecordedEnd(out_, {run, report.level, frames, StateHash(report, frames), 0});
    // Hands each finished level on at once, so a run cut short later keeps the ends before it.
    out_.flush();
    return true;
}

}  // namespace app
