// The fold-out settings menu in the top right corner of the main panel: the gear button and the sound and
// vibration toggles that slide out from under it.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Builds the menu under panel and binds its three buttons to the menu's press operations.
void BuildSettingsMenu(engine::GameObject& panel);

}  // namespace content
