// Carries out timeline actions on a headless world the way a player would: taps, taps on build spots and turrets,
// presses of the controls a player could press at that moment, and keys. Shared by `hueward sim` and `hueward shot`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/timeline.hpp"
#include "content/content.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"

namespace app {

// Where a player taps the boss: the screen point over the middle of its body, or nothing while no boss stands in
// front of the main camera and on the screen.
std::optional<glm::vec2> BossTapPoint();

class TimelineActor {
public:
    // timelineName names the timeline in warnings ("play.txt:3: press start: not pressed, ..."). All must outlive
    // the actor; content may still be filled in after it is made.
    TimelineActor(engine::World& world, engine::HeadlessBackend& backend, const content::Content& content,
                  std::string timelineName);

    // level picks the layout whose build spots a tap-spot names.
    void Fire(const TimelineAction& action, int level);
    // A tap at a pixel of this world's screen (a bot's, which looks at the screen it plays on).
    void TapAt(glm::vec2 screenPixel) { backend_.Tap(screenPixel); }

    // Presses the control of that name that a player could press now; warns, led by where, why none can be.
    bool Press(const Control& control, const std::string& where);
    // Presses a button on an object of that name if a player could press it now; silent when none can be.
    bool PressQuietly(std::string_view objectName);

    // "FILE:LINE" of an action, or "bot" for one of line 0, which the bot adds itself.
    std::string Where(const TimelineAction& action) const;

private:
    glm::vec2 OnThisScreen(glm::vec2 simPixel) const;
    void TapSpot(const TimelineAction& action, int level);
    void TapTurret(const TimelineAction& action);
    // The first button on an object of that name that a player could press now; else nothing, and why tells
    // why not when some such button exists.
    engine::Button* Pressable(std::string_view objectName, std::optional<std::string>& why);

    engine::World& world_;
    engine::HeadlessBackend& backend_;
    const content::Content& content_;
    std::string timelineName_;
};

}  // namespace app
