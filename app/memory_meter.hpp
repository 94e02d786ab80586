// `hueward sim --memory-every N`: the process's resident memory after every N levels, for soak runs.
#pragma once

#include <optional>
#include <ostream>

#include "app/simulator.hpp"

namespace app {

// The resident set size in kilobytes (VmRSS of /proc/self/status), or nothing where the system does not say.
std::optional<long> ResidentKilobytes();

class MemoryMeter final : public SimHooks {
public:
    // Writes "memory: after K levels: RSS N kB" to out after every `every` levels.
    MemoryMeter(int every, std::ostream& out) : every_(every), out_(out) {}

    bool LevelEnded(int run, int frames, const LevelReport& report) override;

private:
    int every_;
    std::ostream& out_;
};

}  // namespace app
