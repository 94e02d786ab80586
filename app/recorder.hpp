// Records a run for `hueward replay`: the options it played with, every input with its frame, and the state
// each level ended in.
#pragma once

#include <ostream>

#include "app/simulator.hpp"

namespace app {

class Recorder final : public SimHooks {
public:
    // Writes the header at once; out must outlive the recorder.
    Recorder(std::ostream& out, const SimOptions& options);

    void Acted(int run, int frame, const TimelineAction& action) override;
    bool LevelEnded(int run, int frames, const LevelReport& report) override;

private:
    std::ostream& out_;
};

}  // namespace app
