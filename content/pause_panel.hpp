// The panel a paused game shows over everything: a shade that takes every tap that misses its controls, PAUSED, the
// sound and vibration toggles and RESUME.
#pragma once

class PauseMenu;
class SettingsPanel;

namespace engine {
class GameObject;
}

namespace content {

// Built hidden under the canvas and handed to menu, which shows it while paused; its toggles press through settings.
void BuildPausePanel(engine::GameObject& canvas, PauseMenu& menu, SettingsPanel& settings);

}  // namespace content
