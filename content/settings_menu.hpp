// The fold-out settings menu in the top right corner of the main panel: the gear button and the sound and
// vibration toggles that slide out from under it.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "game/ui/settings_sprite.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class SettingsPanel;

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace content {

// Shows a toggle's setting, wherever the toggle stands: on, a blue disc; off, a grey ring and icon that a bar crosses.
class SettingOffMark : public engine::Component {
public:
    bool vibration = false;              ///< which setting: vibration, else sound
    SettingsSprite sprites;              ///< the picture's disc while on, its ring while off
    engine::Ref<engine::Image> picture;  ///< the disc or ring behind the icon
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> cross;

    void LateUpdate() override;

private:
    std::optional<bool> shown_;  // whether it shows the setting off, once it has shown it
};

// Builds the menu under panel and binds its three buttons to the menu's press operations.
SettingsPanel& BuildSettingsMenu(engine::GameObject& panel);

// The sound and vibration toggles laid open side by side, apart canvas units between their middles, about `at` from
// parent's middle, named as the menu's are after namePrefix: they press through the menu's own operations, so they
// flip the same settings the menu's toggles do, and look as those do.
void AddOpenSettingToggles(engine::GameObject& parent, const std::string& namePrefix, glm::vec2 at, float apart,
                           SettingsPanel& menu);

}  // namespace content
