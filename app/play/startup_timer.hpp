// `hueward --measure-startup`: the time from process start to the first presented frame, by stage, with our own
// stages apart from those of the driver and the window system, so that each share can be read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Call first thing in main: the start from which the stages are counted.
void NoteProcessStart();
// Seconds on the steady clock at NoteProcessStart() (or at the first call here, without it).
double ProcessStartSeconds();

enum class StartupShare { Own, Driver };

struct StartupStage {
    std::string name;
    StartupShare share;
    double milliseconds;
};

class StartupTimer {
public:
    // start and now: seconds on a steady clock.
    explicit StartupTimer(double start) : last_(start) {}

    // Ends the stage that ran since the previous mark (or the start).
    void Mark(std::string name, StartupShare share, double now);

    const std::vector<StartupStage>& stages() const { return stages_; }
    // One line per stage in milliseconds, then our share, the driver's share and the total.
    void Write(std::ostream& out) const;

private:
    double last_;
    std::vector<StartupStage> stages_;
};

}  // namespace app
