// A recorded run, as `hueward sim --record` writes it and `hueward replay` reads it back: a text file, one item a
// line, '#' starting a comment:
//   hueward-replay 1
//   seed S | fps F | speed 2 (when not 1) | level N or stored | levels K | until won, lost, over or SECONDS |
//   modes [stick-man] ...
//   bot none, auto or tutorial       these bots play the replay again themselves; other players' inputs are recorded
//   tap-rate R                       the auto bot's boss taps a second (optional; 7)
//   reaction S                       the tutorial bot's seconds from a hand to its tap (optional; 0)
//   input RUN FRAME ACTION [ARGS]   an input as a timeline writes it, acting before frame FRAME (from 0) of the
//                                   run's level RUN (from 0)
//   end RUN LEVEL FRAME HASH        the run's level RUN was level LEVEL, ended after FRAME frames in this state
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_options.hpp"
#include "app/report.hpp"
#include "app/timeline.hpp"

namespace app {

struct RecordedInput {
    int run = 0;
    int frame = 0;
    TimelineAction action;
};

struct RecordedEnd {
    int run = 0;
    int level = 0;
    int frames = 0;
    std::uint64_t hash = 0;
    int line = 0;  ///< where it stands in the file, for messages
};

struct RecordedRun {
    SimOptions options;  ///< what the run played with; its inputs are the recorded ones, with no timeline
    std::vector<RecordedInput> inputs;  ///< in the order they acted
    std::vector<RecordedEnd> ends;      ///< one a level, in run order
};

// The state a level ends in, as a replay compares it: everything the level's report says of the game (not the
// engine's own counts, which differ between platforms), and the frames it took.
std::uint64_t StateHash(const LevelReport& report, int frames);

// How a recorded run writes its header, its inputs and its level ends.
void WriteRecordHeader(std::ostream& out, const SimOptions& options);
void WriteRecordedInput(std::ostream& out, int run, int frame, const TimelineAction& action);
void WriteRecordedEnd(std::ostream& out, const RecordedEnd& end);
// An action as a timeline line writes it after its time: "tap 540 960", "press start".
std::string ActionText(const TimelineAction& action);

// The run of a replay file's text. On the first fault: nothing, and error says "FILE:LINE: what is wrong" (or
// "FILE: ..." for what the whole file lacks).
std::optional<RecordedRun> ParseRecordedRun(std::string_view text, std::string_view file, std::string& error);

}  // namespace app
