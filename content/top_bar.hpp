// The game panel's top bar, beside the money and the countdown that the interface builder lays out: the pause button
// and the x2 toggle at the top left with the queen's quota strip under them (upright on a short screen), and under the
// money, on a level judged by its money, the goal it must reach.
#pragma once

class PauseMenu;

namespace engine {
class GameObject;
}

namespace content {

// The two buttons, and the PauseMenu on the game panel that they press.
PauseMenu& BuildPauseControls(engine::GameObject& gamePanel);
// canvas: the interface's, whose shape the strip follows.
void BuildQuotaStrip(engine::GameObject& gamePanel, engine::GameObject& canvas);
// Under the money pill, as wide as it, shown and hidden with it.
void BuildMoneyGoal(engine::GameObject& moneyPill);

}  // namespace content
