// The screen-space interface of the main scene: the label canvas for world labels, the canvas, its four panels, the
// money counter, the countdown with its skip button, the build and raze controls, the settings menu, the end panel's two variants, the tutorial
// panel and hands, and the boss splash.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/core/object.hpp"

class BuildTurret;
class EndPanel;
class GamePanel;
class LevelManager;
class MainPanel;
class TutorialPanel;

namespace engine {
class World;
}

namespace content {

struct Panels {
    engine::Ref<MainPanel> mainPanel;
    engine::Ref<GamePanel> gamePanel;
    engine::Ref<EndPanel> endPanel;
    engine::Ref<TutorialPanel> tutorialPanel;
};

// Where a tutorial hand points: a point of the world, or the build panel's red button wherever the panel opens, and
// canvas units from where that falls on the screen.
struct HandTarget {
    glm::vec3 world{0};
    glm::vec2 offset{0};
    bool redButton = false;
    float tilt = 0;  ///< degrees the hand is turned about its tip, anticlockwise: above 0 its body lies to the right
};
// The three tutorial hands' targets: the first build spot to tap, the build panel's red button above it, the spot
// of the level-1 hint.
using HandTargets = std::array<HandTarget, 3>;

// Builds the canvas and links what LevelManager shows and hides (money and countdown panels, skip button,
// countdown text, hands, instruction text, boss splash) and the build controller's panels; the buttons call the
// level, panels, end panel and build controller.
Panels BuildInterface(engine::World& world, LevelManager& level, BuildTurret& build, const HandTargets& hands);

}  // namespace content
