/*
 * Splits the start-up into back-to-back stages. Each Mark measures from the one before, so the
 * stages leave no gap and add up to the last mark minus the start.
 */
#include "app/play/startup_timer.hpp"

#include <cstdio>
#include <optional>

#include "app/play/play_loop.hpp"

namespace app {
namespace {

// A function's static is made at the first call, so it is ready however early that comes.
std::optional<double>& Start() {
    static std::optional<double> start;
    return start;
}

const char* ShareName(StartupShare share) { return share == StartupShare::Own ? "own" : "driver"; }

void Line(std::ostream& out, const char* share, const std::string& name, double milliseconds) {
    char text[96];
    std::snprintf(text, sizeof text, "%-7s %-24s %8.1f ms\n", share, name.c_str(), milliseconds);
    out << text;
}

}  // namespace

void NoteProcessStart() { Start() = SteadySeconds(); }

double ProcessStartSeconds() {
    if (!Start()) NoteProcessStart();
    return *Start();
}

void StartupTimer::Mark(std::string name, StartupShare share, double now) {
    stages_.push_back({std::move(name), share, (now - last_) * 1000.0});
    // The next stage starts here; without this, stages would overlap and the total would count
    // time twice.
    last_ = now;
}

void StartupTimer::Write(std::ostream& out) const {
    out << "start to first presented frame, by stage:\n";
    // Each stage goes into exactly one of these sums, so own + driver is the whole.
    double own = 0;
    double driver = 0;
    for (const StartupStage& stage : stages_) {
        Line(out, ShareName(stage.share), stage.name, stage.milliseconds);
        (stage.share == StartupShare::Own ? own : driver) += stage.milliseconds;
    }
    Line(out, "own", "total", own);
    Line(out, "driver", "total", driver);
    Line(out, "", "total", own + driver);
}

}  // namespace app
