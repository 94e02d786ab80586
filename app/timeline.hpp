// The --input timeline: what a scripted player does, one action a line, "TIME ACTION [ARGS]", with TIME in seconds
// of game time from the level's scene load and '#' starting a comment.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input.hpp"

namespace app {

// The controls a timeline can press by name, and the scene objects that carry them.
struct Control {
    std::string_view name;        ///< as the timeline writes it: "start"
    std::string_view objectName;  ///< the button's object in the scene: "StartButton"
};
inline constexpr Control kControls[] = {
    {"start", "StartButton"},       {"skip", "SkipButton"},   {"continue", "ContinueButton"},
    {"red", "RedButton"},           {"purple", "PurpleButton"}, {"green", "GreenButton"},
    {"raze", "RazeButton"},         {"close", "CloseButton"},
    {"settings", "SettingsButton"}, {"sound", "SoundButton"}, {"vibration", "VibrationButton"},
    {"pause", "PauseButton"},       {"resume", "ResumeButton"}, {"fast", "FastForwardButton"},
};

// The control names, as messages list them: "start, skip, continue, ...".
std::string ControlNames(std::string_view separator = ", ");

struct TimelineAction {
    // Hold is the timeline's own: the actions after it wait while its seconds of frames are shown, game time running
    // or, while the game is paused, standing still.
    enum class Kind { Tap, TapSpot, TapTurret, TapBoss, Press, Key, Hold };

    double time = 0;  ///< seconds from the level's scene load
    int line = 0;     ///< where it stands in the file, for messages
    Kind kind = Kind::Tap;
    glm::vec2 point{0};                ///< Tap: screen pixel, origin bottom-left
    int spot = 0;                      ///< TapSpot: build spot index in the layout file's order
    int turret = 0;                    ///< TapTurret: turret slot of the build controller
    const Control* control = nullptr;  ///< Press
    engine::Key key = engine::Key::Space;
    double seconds = 0;  ///< Hold: seconds of frames shown
};

// The screen the simulation plays on, which taps must fall in.
inline constexpr glm::vec2 kSimScreen{1080, 1920};

// Actions in time order (lines of equal time keep their file order). On the first bad line: nothing, and error
// says "FILE:LINE: what is wrong".
std::optional<std::vector<TimelineAction>> ParseTimeline(std::string_view text, std::string_view file,
                                                         std::string& error);

// One action as a timeline line writes it after its time ("tap-spot 2"); returns what is wrong, or nothing. A hold
// is a timeline's only, never an input of its own.
std::string ParseTimelineAction(std::string_view text, TimelineAction& action);

// The timeline of an --input file, and none without a file. Nothing, with the fault written to err, when the file
// cannot be read or a line is bad.
std::optional<std::vector<TimelineAction>> ReadTimeline(const std::optional<std::string>& inputFile, std::ostream& err);

}  // namespace app
