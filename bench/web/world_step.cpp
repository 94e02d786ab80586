// The world's frame of level 4 from mid-wave, timed whole by the program itself, without a benchmark library: a
// program that builds for the desktop and for the browser's WebAssembly (run under node), so that the two can be set
// side by side on one core. Each repetition plays a new session to mid-wave and times its frames, after one that is not
// counted (under node, its frames are the ones the compiler sees first); prints one JSON line {"frame_us": [...]} with
// the mean frame of each repetition, in microseconds.
// Usage: world_step [REPETITIONS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "app/timeline.hpp"

namespace {

constexpr double kMidWave = 17.0;  ///< seconds from the scene load: start at 1, the countdown of 12, four of wave
constexpr int kFrames = 240;      ///< frames timed, within the wave (the queen is overrun at about 22 s)
constexpr int kRepetitions = 5;

double FrameMicroseconds() {
    app::GameOptions options;
    options.content.level = 4;
    app::HeadlessSession session{options, 1, 60, "bench"};
    std::string error;
    session.StartTimeline(*app::ParseTimeline("1 press start\n", "bench", error));
    while (session.elapsed() < kMidWave) session.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) session.Step();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : kRepetitions;
    if (repetitions < 1) {
        std::fprintf(stderr, "world_step: REPETITIONS must be 1 or more, not %s\n", argv[1]);
        return 2;
    }
    FrameMicroseconds();
    std::vector<double> frames;
    for (int r = 0; r < repetitions; ++r) frames.push_back(FrameMicroseconds());
    std::printf("{\"frame_us\": [");
    for (std::size_t r = 0; r < frames.size(); ++r) std::printf("%s%.4f", r ? ", " : "", frames[r]);
    std::printf("]}\n");
    return 0;
}
