/*
 * Reads resident memory from the system and reports it between levels, without stopping the run.
 */
#include "app/memory_meter.hpp"

#include <fstream>
#include <string>

namespace app {

std::optional<long> ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return std::nullopt;
}

bool MemoryMeter::LevelEnded(int run, int, const LevelReport&) {
    // run counts from 0: with every_ at 5, runs 4 and 9 report. every_ must not be 0.
    if ((run + 1) % every_ != 0) return true;
    out_ << "memory: after " << run + 1 << " levels: RSS ";
    if (const auto rss = ResidentKilobytes())
        out_ << *rss << " kB\n";
    else
        out_ << "unknown\n";
    out_.flush();
    return true;
}

}  // namespace app
