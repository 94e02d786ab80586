/*
 * Turns each timeline action into a tap, a key or a button press on the headless world. Fire picks
 * the way by the action's kind. Spots, turrets and the boss are projected through the main camera
 * at the moment of the action, so the tap follows where they are then; named controls go through
 * Pressable, which finds a button a player could use, and then to the UI system. An action whose
 * target is not there is logged as a warning and dropped, and the run goes on.
 */
#include "app/timeline_actor.hpp"

#include <cstddef>
#include <utility>

#include "game/flow/level_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/ui/pause_menu.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

std::optional<glm::vec2> BossTapPoint() {
    const engine::Camera* camera = engine::Camera::main();
    const engine::GameObject* boss = engine::FindWithTag("Boss");
    if (!camera || !boss) return std::nullopt;
    const engine::Collider* body = boss->GetComponent<engine::Collider>();
    // The collider's centre is in the boss's own space and has to go through its transform.
    // Without a collider the object's position stands in.
    const glm::vec3 middle = body ? boss->transform().TransformPoint(body->center) : boss->transform().position();
    const glm::vec3 screen = camera->WorldToScreenPoint(middle);
    const glm::vec2 size(camera->pixelSize());
    // The depth test comes with the bounds because a point behind the camera can still project to
    // coordinates that lie within the screen.
    if (screen.z <= camera->nearClipPlane || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y)
        return std::nullopt;
    return glm::vec2(screen);
}

// A tap's pixel of the sim's screen at the same share of this world's screen, when the world plays on another (a
// picture's, in `hueward shot`).
glm::vec2 TimelineActor::OnThisScreen(glm::vec2 simPixel) const {
    // On a 540 x 960 screen the pixel (540, 960) becomes (270, 480). On a screen of the sim's size
    // the pixel is returned untouched, which also spares it any rounding.
    const glm::vec2 screen(world_.screenSize());
    return screen == kSimScreen ? simPixel : simPixel / kSimScreen * screen;
}

TimelineActor::TimelineActor(engine::World& world, engine::HeadlessBackend& backend, const content::Content& content,
                             std::string timelineName)
    : world_(world), backend_(backend), content_(content), timelineName_(std::move(timelineName)) {}

void TimelineActor::Fire(const TimelineAction& action, int level) {
    switch (action.kind) {
        case TimelineAction::Kind::Tap:
            // Only this kind is rescaled, as its point is written in the sim's pixels. The other
            // taps come from this world's camera and are in its pixels already.
            backend_.Tap(OnThisScreen(action.point));
            break;
        case TimelineAction::Kind::TapSpot:
            TapSpot(action, level);
            break;
        case TimelineAction::Kind::TapTurret:
            TapTurret(action);
            break;
        case TimelineAction::Kind::TapBoss:
            if (const std::optional<glm::vec2> point = BossTapPoint())
                backend_.Tap(*point);
            else
                engine::Log::Warn(Where(action), ": tap-boss: no boss on the screen; not tapped");
            break;
        case TimelineAction::Kind::Press:
            // A press must carry a control; ReadAction sets it whenever it accepts one.
            Press(*action.control, Where(action));
            break;
        case TimelineAction::Kind::Key:
            backend_.PressKey(action.key);
            break;
        case TimelineAction::Kind::Hold:
            break;  // the session holds its timeline; nothing acts on the game
    }
}

void TimelineActor::TapSpot(const TimelineAction& action, int level) {
    const content::Layout* layout = content_.FindLayout(LevelManager::LayoutNumber(level));
    const engine::Camera* camera = engine::Camera::main();
    if (!layout || !camera) {
        engine::Log::Warn(Where(action), ": tap-spot ", action.spot, ": no layout or camera in the scene; not tapped");
        return;
    }
    // With five build spots, indices 0 to 4 pass and 5 is refused. The parser has already ruled
    // out negative ones.
    if (action.spot >= static_cast<int>(layout->buildSpots.size())) {
        engine::Log::Warn(Where(action), ": tap-spot ", action.spot, ": ", layout->file, " has ",
                          layout->buildSpots.size(), " build spots; not tapped");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(layout->buildSpots[static_cast<std::size_t>(action.spot)]);
    backend_.Tap(glm::vec2(screen));
}

void TimelineActor::TapTurret(const TimelineAction& action) {
    const BuildTurret* build = BuildTurret::instance.get();
    const engine::Camera* camera = engine::Camera::main();
    const auto slot = static_cast<std::size_t>(action.turret);
    // No build controller, a slot past the end of the list and an empty slot all end as a null
    // selection and share one warning. The size test must come before the indexing.
    const engine::GameObject* selection =
        build && slot < build->rayTarget.size() ? build->rayTarget[slot].get() : nullptr;
    if (!camera || !selection) {
        engine::Log::Warn(Where(action), ": tap-turret ", action.turret, ": no turret stands in that slot; not tapped");
        return;
    }
    backend_.Tap(glm::vec2(camera->WorldToScreenPoint(selection->transform().position())));
}

// Warns only when Pressable finds no button. If it finds one, the result is whatever PressButton
// returns, without a message from here.
bool TimelineActor::Press(const Control& control, const std::string& where) {
    std::optional<std::string> why;
    if (engine::Button* button = Pressable(control.objectName, why))
        return world_.Get<engine::UiSystem>().PressButton(*button);
    if (!why) why = "the scene has no button named " + std::string(control.objectName);
    engine::Log::Warn(where, ": press ", control.name, ": not pressed, ", *why);
    return false;
}

// For callers that expect to fail at first: the tutorial bot tries start again every quarter of a
// second until a press succeeds.
bool TimelineActor::PressQuietly(std::string_view objectName) {
    std::optional<std::string> why;
    engine::Button* button = Pressable(objectName, why);
    return button && world_.Get<engine::UiSystem>().PressButton(*button);
}

namespace {

// While the game is paused the pause panel's shade covers every other control.
std::string WhyPausedAway(const engine::GameObject& object) {
    // An empty answer means no objection. The walk up the parents lets through a button at any
    // depth inside the pause panel, since the panel does not cover its own controls.
    const PauseMenu* menu = PauseMenu::instance.get();
    if (!menu || !menu->paused() || !menu->pausePanel) return {};
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &menu->pausePanel->gameObject()) return {};
    return "the game is paused and the pause panel covers it";
}

}  // namespace

// Several objects may share a name, so a refused one does not end the search, and one without a
// button is passed over. Read why only when the result is null: a button refused earlier may have
// filled it before a later one was found. If it is still empty then, no object of that name has a
// button.
engine::Button* TimelineActor::Pressable(std::string_view objectName, std::optional<std::string>& why) {
    engine::UiSystem& ui = world_.Get<engine::UiSystem>();
    for (const auto& owned : world_.objects()) {
        if (owned->name != objectName) continue;
        engine::Button* button = owned->GetComponent<engine::Button>();
        if (!button) continue;
        // The UI system's reason comes first; the pause is asked about only when the UI would
        // allow the press.
        std::string reason = ui.WhyNotPressable(*button);
        if (reason.empty()) reason = WhyPausedAway(*owned);
        if (reason.empty()) return button;
        // Of several (the end panel's two variants), the one a player would see tells best why.
        if (!why || owned->activeInHierarchy()) why = std::move(reason);
    }
    return nullptr;
}

std::string TimelineActor::Where(const TimelineAction& action) const {
    if (action.line == 0) return "bot";
    return timelineName_ + ":" + std::to_string(action.line);
}

}  // namespace app
